// The owned equipment item's value table, texts and stored copy.
#include "model/QbEquData.h"

#include "core/Saturate.h"
#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

// Keeps an owned item's numbers under the names in this table, whose order is also the item order
// of the text. Reading and saving both cover the first kTextValueCount values, and the methods
// address values by fixed index, so the order must not change.
constexpr const char* kNames[QbEquData::kValueCount]
    = { "eaid", "eqid", "lv", "roleid", "roleidb", "roleoldid", "roleoldidb", "exp", "a", "d", "fara", "fard",
          "cea", "ced", "speed", "luck", "hp", "mp", "eqindex" };

} // namespace

QbEquData::QbEquData()
    : NamedIntRecord(kNames)
{
    initData();
}

bool QbEquData::init()
{
    initData();
    return true;
}

void QbEquData::initData()
{
    clearValues();
    // Must come after clearValues, which would set "eqindex" back to 0.
    m_values[18] = -1;
}

void QbEquData::changeRoleID(int id)
{
    // The old id moves first: with "roleid" 7, changeRoleID(9) leaves 9 there and 7 in "roleidb".
    m_values[4] = m_values[3];
    m_values[3] = id;
}

void QbEquData::changeRoleOldID(int row)
{
    m_values[6] = m_values[5];
    m_values[5] = row;
}

void QbEquData::lvUp(const int* values, int count)
{
    if (values != nullptr) {
        // A shorter array leaves the remaining bonuses as they were; a null one raises only the
        // level.
        for (int i = 0; i < count && i < kBonusCount; ++i)
            m_values[kFirstBonus + i] = values[i];
    }
    m_values[2] = addSaturated(m_values[2], 1);
}

int QbEquData::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < static_cast<std::size_t>(kTextValueCount))
        return -1;
    readValues(items, kTextValueCount);
    return 0;
}

std::string QbEquData::genSaveString() const
{
    std::string out;
    model_detail::appendNumbers(out, m_values, kTextValueCount);
    return out;
}

int QbEquData::saveEquData() const
{
    return model_detail::storeLocallyEncoded("QBRD" + std::to_string(m_values[0]), genSaveString());
}
