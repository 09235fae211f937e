// Shared set-up of the runtime tests: a fresh director with a 720 x 480 view and a running scene.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/View.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qbtest {

// An interval action that only records the progress it is given, standing in for the real ones.
class RecordingAction : public platform::ActionInterval {
public:
    static RecordingAction* create(float duration)
    {
        auto* action = new RecordingAction();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void update(float t) override
    {
        progress.push_back(t);
        if (onUpdate)
            onUpdate(t);
    }

    std::vector<float> progress;
    std::function<void(float)> onUpdate;
};

// A node that counts how many of its kind are alive, to see when destructors run.
class CountedNode : public platform::Node {
public:
    static inline int s_alive = 0;
    static CountedNode* create() { return platform::createAutoreleased<CountedNode>(); }
    CountedNode() { ++s_alive; }
    ~CountedNode() override { --s_alive; }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director()->reset();
        CountedNode::s_alive = 0;
        director()->setView(platform::View::createWithFrameSize("test", 720.0f, 480.0f));
        m_scene = platform::Scene::create();
        director()->runWithScene(m_scene);
    }
    void TearDown() override { director()->reset(); }

    static platform::Director* director() { return platform::Director::getInstance(); }
    platform::Scene* scene() const { return m_scene; }

    // A zero-sized node added to the running scene.
    platform::Node* addNode(int localZ = 0, platform::Node* parent = nullptr)
    {
        platform::Node* node = platform::Node::create();
        (parent ? parent : m_scene)->addChild(node, localZ);
        return node;
    }

private:
    platform::Scene* m_scene = nullptr;
};

} // namespace qbtest
