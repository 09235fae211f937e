// The gains record and its report text.
#include "model/QbRDataPlus.h"

#include "core/Saturate.h"
#include "model/RecordText.h"

bool QbRDataPlus::init()
{
    m_idInDB = 0;
    for (int& gain : m_gains)
        gain = 0;
    return true;
}

int QbRDataPlus::getGain(int position) const
{
    if (position < 1 || position > kGainCount)
        return 0;
    // Positions count from 1 and the array from 0, so position 52 is element 51.
    return m_gains[position - 1];
}

int QbRDataPlus::plusGain(int position, int delta)
{
    if (position < 1 || position > kGainCount)
        return 0;
    int& gain = m_gains[position - 1];
    gain = addSaturated(gain, delta);
    return gain;
}

// An id alone does not make a text; one gain other than 0, even a negative one, does. Id 7 with
// only gain 1 at 2 gives "7_2_0", further zeros, then "_e".
std::string QbRDataPlus::genSaveString() const
{
    bool anyGain = false;
    for (int gain : m_gains)
        anyGain = anyGain || gain != 0;
    if (!anyGain)
        return {};
    std::string out = std::to_string(m_idInDB);
    model_detail::appendNumbers(out, m_gains, kGainCount);
    out += "_e";
    return out;
}
