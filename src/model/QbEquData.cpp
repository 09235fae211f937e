// The owned equipment item's value table, texts and stored copy.
#include "model/QbEquData.h"

#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

constexpr const char* kNames[QbEquData::kValueCount]
    = { "eaid", "eqid", "lv", "roleid", "roleidb", "roleoldid", "roleoldidb", "exp", "a", "d", "fara", "fard",
          "cea", "ced", "speed", "luck", "hp", "mp", "eqindex" };

int indexOf(std::string_view name)
{
    return model_detail::indexOfName(kNames, QbEquData::kValueCount, name);
}

} // namespace

QbEquData::QbEquData()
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
    for (int& value : m_values)
        value = 0;
    m_values[18] = -1;
}

int QbEquData::getValueByName(std::string_view name) const
{
    int index = indexOf(name);
    return index >= 0 ? m_values[index] : -1;
}

int QbEquData::setValueByName(std::string_view name, int value)
{
    int index = indexOf(name);
    if (index >= 0)
        m_values[index] = value;
    return value;
}

int QbEquData::plusValueByName(std::string_view name, int delta)
{
    return plusValueByNo(indexOf(name), delta);
}

int QbEquData::plusValueByNo(int index, int delta)
{
    if (index < 0 || index >= kValueCount)
        return -1;
    m_values[index] = model_detail::addClamped(m_values[index], delta);
    return m_values[index];
}

void QbEquData::changeRoleID(int id)
{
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
        for (int i = 0; i < count && i < kBonusCount; ++i)
            m_values[kFirstBonus + i] = values[i];
    }
    m_values[2] = model_detail::addClamped(m_values[2], 1);
}

int QbEquData::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < static_cast<std::size_t>(kTextValueCount))
        return -1;
    for (int i = 0; i < kTextValueCount; ++i)
        m_values[i] = items.number(static_cast<std::size_t>(i));
    return 0;
}

std::string QbEquData::genSaveString() const
{
    std::string out;
    for (int i = 0; i < kTextValueCount; ++i) {
        if (i > 0)
            out += '_';
        out += std::to_string(m_values[i]);
    }
    return out;
}

int QbEquData::saveEquData() const
{
    return model_detail::storeLocallyEncoded("QBRD" + std::to_string(m_values[0]), genSaveString());
}
