// A home entry for core tests: a scene whose only layer counts how often it entered the running scene.
#pragma once

#include "core/HomeEntry.h"
#include "core/SceneWithLayer.h"
#include "platform/Layer.h"

class HomeEntryStandIn : public platform::Layer {
public:
    static HomeEntryStandIn* create() { return platform::createAutoreleased<HomeEntryStandIn>(); }
    // Registers the stand-in as the home entry and zeroes the count.
    static void install()
    {
        s_entered = 0;
        HomeEntry::setSceneMaker([] { return sceneWithLayer<HomeEntryStandIn>(); });
    }
    [[nodiscard]] static int getEnteredCount() { return s_entered; }
    void onEnter() override
    {
        platform::Layer::onEnter();
        ++s_entered;
    }

private:
    static inline int s_entered = 0;
};
