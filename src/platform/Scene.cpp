// Scenes: the roots the director runs.
#include "platform/Scene.h"

namespace platform {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    coverDesignArea();
    return true;
}

} // namespace platform
