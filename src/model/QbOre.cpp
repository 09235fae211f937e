// The ore record's field table and reader.
#include "model/QbOre.h"

#include "model/RecordText.h"

using model_detail::splitItems;

namespace {

constexpr const char* kNames[QbOre::kFieldCount]
    = { "or_id", "or_name", "or_comment", "or_pic", "or_price1", "or_price2", "needver" };

int indexOf(std::string_view name)
{
    return model_detail::indexOfName(kNames, QbOre::kFieldCount, name);
}

} // namespace

bool QbOre::init()
{
    initData();
    return true;
}

void QbOre::initData()
{
    m_num = 0;
    for (std::string& field : m_fields)
        field.clear();
}

int QbOre::getIntValueByName(std::string_view name) const
{
    int index = indexOf(name);
    return index >= 0 ? FieldList::toInt(m_fields[index]) : -1;
}

std::string QbOre::getStringValueByName(std::string_view name) const
{
    int index = indexOf(name);
    return index >= 0 ? m_fields[index] : std::string();
}

int QbOre::setIntValueByName(std::string_view name, int value)
{
    int index = indexOf(name);
    if (index >= 0)
        m_fields[index] = std::to_string(value);
    return value;
}

void QbOre::setStringValueByName(std::string_view name, std::string_view text)
{
    int index = indexOf(name);
    if (index >= 0)
        m_fields[index] = text;
}

int QbOre::plusValueByName(std::string_view name, int delta)
{
    return plusValueByNo(indexOf(name), delta);
}

int QbOre::plusValueByNo(int index, int delta)
{
    if (index < 0 || index >= kFieldCount)
        return -1;
    int value = model_detail::addClamped(FieldList::toInt(m_fields[index]), delta);
    m_fields[index] = std::to_string(value);
    return value;
}

int QbOre::plusNum(int delta)
{
    m_num = model_detail::addClamped(m_num, delta);
    return m_num;
}

int QbOre::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < static_cast<std::size_t>(kFieldCount))
        return -1;
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i] = items.text(static_cast<std::size_t>(i));
    return 0;
}
