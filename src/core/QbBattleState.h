// The states of the three battles' state machines, which the shared popup advances.
#pragma once

// Each battle's per-frame step acts on its state; while one of its popups is up the
// state rests at a waiting value, and destroying an ordinary popup moves it on (see
// PopMsgLayer). The popup lives below the battle layer, so the states live here: the
// battle classes bind their m_nBattleState to these, e.g.
//     static int& m_nBattleState;                                  // in QbPkAll
//     int& QbPkAll::m_nBattleState = QbBattleState::m_nPkAllState;  // in its source
// Written by the battles and by the popup's destructor; main thread only.
class QbBattleState {
public:
    static int m_nPkOneState; // the duel, QbPkOne (IntSlot::BattleKind 4)
    static int m_nPkAllState; // the army battle, QbPkAll (IntSlot::BattleKind 5)
    static int m_nPk2AllState; // the camp battle, QbPk2All (IntSlot::BattleKind 6)

    // The state of the battle that a value of IntSlot::BattleKind names; null for any other value.
    [[nodiscard]] static int* stateOfBattle(int battleKind);
    // The state after a popup closed: each waiting value moves to the next number; any
    // other state stays.
    [[nodiscard]] static int nextStateAfterPopup(int state);
    // Test fixtures: all three back to 0.
    static void reset();
};
