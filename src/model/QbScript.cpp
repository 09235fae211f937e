// The stage script line's reset.
#include "model/QbScript.h"

bool QbScript::init()
{
    m_nValue1 = m_nValue2 = m_nValue3 = m_nValue4 = m_nValue5 = m_nValue6 = m_nValue7 = 0;
    m_msg.clear();
    return true;
}
