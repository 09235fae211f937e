// One step of a role figure's step script: a kind and three arguments.
#pragma once

#include "platform/Ref.h"

// Owned by the figure whose script it is (RoleV2::addCombiAction). Only kind % 1000
// selects what the step does; a and b are a position, a cell or a direction; c above 0
// keeps the figure silent (no delayed attack or defence sound) while this step is current.
class CombinAction : public platform::Ref {
public:
    static constexpr int Pending = 0;
    static constexpr int Running = 1;
    static constexpr int Done = 2;

    CombinAction() = default;
    ~CombinAction() override = default;

    // Every field back to 0.
    virtual bool init();

    int m_nState = Pending;
    int m_nKind = 0;
    int m_nA = 0;
    int m_nB = 0;
    int m_nC = 0;
};
