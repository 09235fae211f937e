// Stand-in for the home scene until the home layer lands: it only records that it was entered.
#include "core/QbMyHome.h"

#include "platform/Scene.h"

std::uint64_t QbMyHome::m_time_last = 0;
int QbMyHome::s_enteredCount = 0;

platform::Scene* QbMyHome::scene()
{
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr)
        return nullptr;
    if (QbMyHome* layer = create())
        scene->addChild(layer, 1);
    return scene;
}

QbMyHome* QbMyHome::create()
{
    return platform::createAutoreleased<QbMyHome>();
}

void QbMyHome::onEnter()
{
    platform::Layer::onEnter();
    ++s_enteredCount;
}
