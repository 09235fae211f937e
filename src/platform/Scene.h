// The root of a screen's node tree, as run by the director.
#pragma once

#include "platform/Node.h"

namespace platform {

// A scene covers the design area: its content size is the director's window (design)
// size at creation, its anchor (0.5, 0.5), and its position is its lower-left corner.
class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;

protected:
    ~Scene() override = default;
};

} // namespace platform
