// The ranking entry's reader and its bounded number slots.
#include "model/QbRank.h"

#include "model/RecordText.h"

using model_detail::splitItems;

bool QbRank::init()
{
    m_aNumPub.fill(0);
    m_aNumPri.fill(0);
    m_sId.clear();
    m_sName.clear();
    m_sComment.clear();
    return true;
}

int QbRank::readSaveDataFromString(std::string_view text)
{
    const FieldList items = splitItems(text, '_');
    // Tested before the first assignment, which is what keeps the record unchanged on a refusal.
    if (items.size() < kFieldCount)
        return -1;
    m_sId = items.text(0);
    m_sName = items.text(1);
    // Items 2 to 5 fill public 0 to 3. Items 6 and 7 below are private 0 and 1, and item 8 is the
    // comment, so a larger kPublicCount would have to move those three.
    for (int i = 0; i < kPublicCount; ++i)
        m_aNumPub[static_cast<std::size_t>(i)] = items.number(static_cast<std::size_t>(2 + i));
    m_aNumPri[0] = items.number(6);
    m_aNumPri[1] = items.number(7);
    m_sComment = items.text(8);
    return 0;
}

void QbRank::setNumPub(int index, int value)
{
    if (index >= 0 && index < kPublicCount)
        m_aNumPub[static_cast<std::size_t>(index)] = value;
}

int QbRank::getNumPub(int index) const
{
    // The bounds are tested on the signed index before the cast, so -1 reads as 0.
    return index >= 0 && index < kPublicCount ? m_aNumPub[static_cast<std::size_t>(index)] : 0;
}

void QbRank::setNumPri(int index, int value)
{
    if (index >= 0 && index < kPrivateCount)
        m_aNumPri[static_cast<std::size_t>(index)] = value;
}

int QbRank::getNumPri(int index) const
{
    return index >= 0 && index < kPrivateCount ? m_aNumPri[static_cast<std::size_t>(index)] : 0;
}
