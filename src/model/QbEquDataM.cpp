// The equipment type's fields, texts and stored copy.
#include "model/QbEquDataM.h"

#include "model/RecordText.h"
#include "model/StoredKeys.h"

using model_detail::splitItems;

namespace {

// This order is also the storage order: m_values[0] is "eqid", which genSaveString writes first
// and saveEquData puts into the key.
constexpr const char* kNames[3] = { "eqid", "kindid", "type" };

} // namespace

QbEquDataM::QbEquDataM()
    : NamedIntRecord(kNames)
{
}

bool QbEquDataM::init()
{
    initData();
    return true;
}

void QbEquDataM::initData()
{
    clearValues();
    m_name.clear();
    m_picture.clear();
    m_canList.clear();
}

int QbEquDataM::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    // Counting before the first write keeps a short text from leaving the record half changed;
    // items after the sixth are ignored.
    if (items.size() < 6)
        return -1;
    readValues(items, 3);
    m_name = items.text(3);
    m_picture = items.text(4);
    m_canList = items.text(5);
    return 0;
}

std::string QbEquDataM::genSaveString() const
{
    // The three texts go in unescaped, so they must hold no "_" to be read back into the same
    // fields.
    return std::to_string(m_values[0]) + '_' + std::to_string(m_values[1]) + '_' + std::to_string(m_values[2])
        + '_' + m_name + '_' + m_picture + '_' + m_canList;
}

int QbEquDataM::saveEquData() const
{
    return model_detail::storeLocallyEncoded("QBRDM" + std::to_string(m_values[0]), genSaveString());
}
