// The city record's field table, texts and stored copy.
#include "model/QbCityData.h"

#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

constexpr const char* kNames[QbCityData::kFieldCount] = { "ct_id", "ct_name_s", "ct_name_t", "ct_name_j",
    "ct_kana", "ct_zhouno", "ct_lin", "ct_comment", "ct_p1", "ct_p2", "ct_p3", "ct_p4", "ct_p5", "ct_p6",
    "ct_p7", "ct_p8", "ct_p9", "ct_p10", "ct_p11", "ct_p12", "ct_p13", "ct_p14", "ct_p15", "ct_p16", "ct_p17",
    "ct_p18", "ct_p19", "ct_p20", "ct_p21", "ct_p22", "ct_p23", "ct_p24", "ct_p25", "ct_p26", "ct_p27",
    "ct_p28", "ct_p29", "ct_p30", "ct_mainrole", "ct_mainrolelv" };

int indexOf(std::string_view name)
{
    return model_detail::indexOfName(kNames, QbCityData::kFieldCount, name);
}

} // namespace

bool QbCityData::init()
{
    initData();
    return true;
}

void QbCityData::initData()
{
    for (std::string& field : m_fields)
        field.clear();
}

int QbCityData::getIntValueByName(std::string_view name) const
{
    int index = indexOf(name);
    return index >= 0 ? FieldList::toInt(m_fields[index]) : -1;
}

std::string QbCityData::getStringValueByName(std::string_view name) const
{
    int index = indexOf(name);
    return index >= 0 ? m_fields[index] : std::string();
}

int QbCityData::setIntValueByName(std::string_view name, int value)
{
    int index = indexOf(name);
    if (index >= 0)
        m_fields[index] = std::to_string(value);
    return value;
}

void QbCityData::setStringValueByName(std::string_view name, std::string_view text)
{
    int index = indexOf(name);
    if (index >= 0)
        m_fields[index] = text;
}

int QbCityData::plusValueByName(std::string_view name, int delta)
{
    return plusValueByNo(indexOf(name), delta);
}

int QbCityData::plusValueByNo(int index, int delta)
{
    if (index < 0 || index >= kFieldCount)
        return -1;
    int value = model_detail::addClamped(FieldList::toInt(m_fields[index]), delta);
    m_fields[index] = std::to_string(value);
    return value;
}

std::string QbCityData::getCityNameWithLang(int language) const
{
    if (language == 1)
        return m_fields[1];
    if (language == 3)
        return m_fields[3];
    return m_fields[2];
}

int QbCityData::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    // A city whose last field is empty ends in "_", and the split drops that field.
    bool lastFieldEmpty = !text.empty() && text.back() == '_';
    std::size_t needed = lastFieldEmpty ? kFieldCount - 1 : kFieldCount;
    if (items.size() < needed)
        return -1;
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i] = items.text(static_cast<std::size_t>(i));
    return 0;
}

std::string QbCityData::genSaveString() const
{
    std::string out;
    for (int i = 0; i < kFieldCount; ++i) {
        if (i > 0)
            out += '_';
        out += m_fields[i];
    }
    return out;
}

int QbCityData::saveCityData() const
{
    return model_detail::storeHttpEncoded("QBRC" + m_fields[0], genSaveString());
}
