// A step of a figure's step script.
#include "model/CombinAction.h"

bool CombinAction::init()
{
    m_nState = Pending;
    m_nKind = 0;
    m_nA = 0;
    m_nB = 0;
    m_nC = 0;
    return true;
}
