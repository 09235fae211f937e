// The equipment type's fields, texts and stored copy.
#include "model/QbEquDataM.h"

#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

constexpr const char* kNames[3] = { "eqid", "kindid", "type" };

} // namespace

bool QbEquDataM::init()
{
    initData();
    return true;
}

void QbEquDataM::initData()
{
    for (int& value : m_values)
        value = 0;
    m_name.clear();
    m_picture.clear();
    m_canList.clear();
}

int QbEquDataM::getValueByName(std::string_view name) const
{
    int index = model_detail::indexOfName(kNames, 3, name);
    return index >= 0 ? m_values[index] : -1;
}

int QbEquDataM::setValueByName(std::string_view name, int value)
{
    int index = model_detail::indexOfName(kNames, 3, name);
    if (index >= 0)
        m_values[index] = value;
    return value;
}

int QbEquDataM::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < 6)
        return -1;
    for (int i = 0; i < 3; ++i)
        m_values[i] = items.number(static_cast<std::size_t>(i));
    m_name = items.text(3);
    m_picture = items.text(4);
    m_canList = items.text(5);
    return 0;
}

std::string QbEquDataM::genSaveString() const
{
    return std::to_string(m_values[0]) + '_' + std::to_string(m_values[1]) + '_' + std::to_string(m_values[2])
        + '_' + m_name + '_' + m_picture + '_' + m_canList;
}

int QbEquDataM::saveEquData() const
{
    return model_detail::storeLocallyEncoded("QBRDM" + std::to_string(m_values[0]), genSaveString());
}
