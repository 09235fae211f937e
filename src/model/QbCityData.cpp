// The city record's field table, texts and stored copy.
#include "model/QbCityData.h"

#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

// Keeps a city as texts whose order in this table is both the look-up index and the item position
// in the joined text. Reading, saving and the choice of a name by language all rest on that order,
// so moving an entry changes what existing texts mean.
constexpr const char* kNames[QbCityData::kFieldCount] = { "ct_id", "ct_name_s", "ct_name_t", "ct_name_j",
    "ct_kana", "ct_zhouno", "ct_lin", "ct_comment", "ct_p1", "ct_p2", "ct_p3", "ct_p4", "ct_p5", "ct_p6",
    "ct_p7", "ct_p8", "ct_p9", "ct_p10", "ct_p11", "ct_p12", "ct_p13", "ct_p14", "ct_p15", "ct_p16", "ct_p17",
    "ct_p18", "ct_p19", "ct_p20", "ct_p21", "ct_p22", "ct_p23", "ct_p24", "ct_p25", "ct_p26", "ct_p27",
    "ct_p28", "ct_p29", "ct_p30", "ct_mainrole", "ct_mainrolelv" };

} // namespace

QbCityData::QbCityData()
    : NamedTextRecord(kNames)
{
}

bool QbCityData::init()
{
    initData();
    return true;
}

void QbCityData::initData()
{
    clearFields();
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
    // Thirty-nine items are enough after a trailing "_"; readFields then gives the missing
    // fortieth as an empty text.
    std::size_t needed = lastFieldEmpty ? kFieldCount - 1 : kFieldCount;
    if (items.size() < needed)
        return -1;
    readFields(items);
    return 0;
}

std::string QbCityData::genSaveString() const
{
    return joinedFields('_');
}

int QbCityData::saveCityData() const
{
    // The key is built from field 0, so the id must be set before saving.
    return model_detail::storeHttpEncoded("QBRC" + m_fields[0], genSaveString());
}
