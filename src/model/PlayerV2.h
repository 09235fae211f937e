// The role figure that scenes create: a RoleV2 with its per-frame update switched on.
#pragma once

#include "model/RoleV2.h"

// Scenes make one with create() (autoreleased; the parent that adds it keeps it) or with
// new (a count of 1 the maker releases). The figure starts with every default, its anchor
// at (0, 0) and its per-frame update scheduled, which runs once it is in the running scene.
class PlayerV2 : public RoleV2 {
public:
    PlayerV2();
    static PlayerV2* create();

    // The figure is initialised in its constructor; this does nothing more.
    bool init() override { return true; }

    // Kept for callers; a figure does nothing here.
    void jump() { }
    void jumpEnd() { }
    void hitEmpty() { }
    void resetData() { }

protected:
    ~PlayerV2() override = default;
};
