// How a main screen is shown: a new scene holding a new layer of the screen at z-order 1.
#pragma once

#include "platform/Scene.h"

// Null when the scene cannot be made; the scene alone when the layer cannot be.
template <class ScreenLayer> platform::Scene* sceneWithLayer()
{
    platform::Scene* scene = platform::Scene::create();
    if (scene == nullptr)
        return nullptr;
    if (ScreenLayer* layer = ScreenLayer::create())
        scene->addChild(layer, 1);
    return scene;
}
