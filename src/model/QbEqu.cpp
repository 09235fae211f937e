// The shop item's value table, reader and bonus text.
#include "model/QbEqu.h"

#include "core/QbFunc.h"
#include "model/RecordText.h"

using model_detail::splitItems;

namespace {

// Turns one shop entry into numbers found by name and texts for display. The order of this table
// fixes where each number stands in the entry, and the ten bonuses must stay together from index
// 4, because getAblityPlusString walks them as one block.
constexpr const char* kNames[QbEqu::kValueCount]
    = { "eqid", "type", "pirce", "lv", "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp", "mp" };
constexpr int kFirstBonus = 4;
constexpr int kBonusCount = 10;
constexpr int kFirstBonusTextRow = 1033;

} // namespace

QbEqu::QbEqu()
    : NamedIntRecord(kNames)
{
}

bool QbEqu::init()
{
    clearValues();
    releaseString();
    return true;
}

void QbEqu::releaseString()
{
    m_name.clear();
    m_image.clear();
    m_commentShort.clear();
    m_commentFull.clear();
    m_canList.clear();
}

void QbEqu::setComment(std::string_view text)
{
    m_commentFull = text;
    FieldList pieces = splitItems(text, '#');
    // For "A#B" the short comment is "A"; with fewer than two pieces it is the whole text.
    m_commentShort = pieces.size() >= 2 ? pieces.text(0) : std::string(text);
}

std::string QbEqu::getAblityPlusString() const
{
    std::string out;
    for (int i = 0; i < kBonusCount; ++i) {
        int value = m_values[kFirstBonus + i];
        if (value <= 0)
            continue;
        if (!out.empty())
            out += ',';
        // Text rows run parallel to the bonuses: "fara" is index 6, so i is 2 and its row is 1035.
        out += QbFunc::formatChecked(QbFunc::getDataEnv(kFirstBonusTextRow + i), { value });
    }
    return out;
}

int QbEqu::readSaveDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < 17)
        return -1;
    readValues(items, kValueCount);
    m_name = items.text(14);
    m_image = items.text(15);
    setComment(items.text(16));
    // An entry whose can-use list is empty ends in "_" and splits to 17 items.
    m_canList = items.text(17);
    return 0;
}
