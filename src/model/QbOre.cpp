// The ore record's field table and reader.
#include "model/QbOre.h"

#include "core/Saturate.h"
#include "model/RecordText.h"

using model_detail::splitItems;

namespace {

// The order is that of the items in the record's text, so a name moved here would read another
// item.
constexpr const char* kNames[QbOre::kFieldCount]
    = { "or_id", "or_name", "or_comment", "or_pic", "or_price1", "or_price2", "needver" };

} // namespace

QbOre::QbOre()
    : NamedTextRecord(kNames)
{
}

bool QbOre::init()
{
    initData();
    return true;
}

void QbOre::initData()
{
    m_num = 0;
    clearFields();
}

int QbOre::plusNum(int delta)
{
    m_num = addSaturated(m_num, delta);
    return m_num;
}

// The count is tested before readFields, so a short text leaves the record as it was. Items after
// the seventh do not cause a refusal.
int QbOre::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < static_cast<std::size_t>(kFieldCount))
        return -1;
    readFields(items);
    return 0;
}
