// The camp entry's reset and reader.
#include "model/QbCampData.h"

#include "model/RecordText.h"

// Fills a camp entry from text or empties it; the item count is checked before either field is
// written.
bool QbCampData::init()
{
    m_nId = 0;
    m_sName.clear();
    return true;
}

int QbCampData::readDataFromString(std::string_view text)
{
    FieldList items = model_detail::splitItems(text, '_');
    if (items.size() < 2)
        return -1;
    m_nId = items.number(0);
    m_sName = items.text(1);
    return 0;
}
