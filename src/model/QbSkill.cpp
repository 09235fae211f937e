// The skill record's reset.
#include "model/QbSkill.h"

// Clears the twelve values, which the reference aliases then also read as 0, and both texts.
bool QbSkill::init()
{
    m_nOrder = m_nMinLv = m_nMaxLv = m_nPower = m_nSpeedPlus = m_nHitPlus = 0;
    m_nSkillValue8 = m_nMpCost = m_nCritPlus = m_nType = m_nEffKind = m_nElement = 0;
    m_name.clear();
    m_comment.clear();
    return true;
}
