// The battles' state-machine states; filled by the battles, advanced by the popup.
#include "core/QbBattleState.h"

// Keeps one integer state for each of three battles, hands out a pointer so that callers can
// change it in place, and maps a waiting state to its successor.
int QbBattleState::m_nPkOneState = 0;
int QbBattleState::m_nPkAllState = 0;
int QbBattleState::m_nPk2AllState = 0;

int* QbBattleState::stateOfBattle(int battleKind)
{
    switch (battleKind) {
    case 4:
        return &m_nPkOneState;
    case 5:
        return &m_nPkAllState;
    case 6:
        return &m_nPk2AllState;
    default:
        return nullptr;
    }
}

int QbBattleState::nextStateAfterPopup(int state)
{
    switch (state) {
    case 1:
    case 8:
    case 10:
    case 12:
    case 15:
    case 17:
    case 19:
    case 21:
    case 23:
    case 31:
    case 35:
        // No successor is listed itself, so a second call changes nothing: 8 becomes 9, and 9
        // stays 9.
        return state + 1;
    default:
        return state;
    }
}

void QbBattleState::reset()
{
    m_nPkOneState = 0;
    m_nPkAllState = 0;
    m_nPk2AllState = 0;
}
