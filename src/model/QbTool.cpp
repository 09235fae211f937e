// The tool record's comment rule and reader.
#include "model/QbTool.h"

#include "model/RecordText.h"

using model_detail::splitItems;

// Resets a shop tool and fills it from "_"-joined text, with setComment deriving the short comment
// from the full one.
bool QbTool::init()
{
    m_nNumber2 = m_nPrice = m_nSingle = m_nNumber7 = 0;
    m_id.clear();
    m_name.clear();
    m_image.clear();
    m_commentShort.clear();
    m_commentFull.clear();
    return true;
}

void QbTool::setComment(std::string_view text)
{
    m_commentFull = text;
    FieldList pieces = splitItems(text, '.');
    // "Heals. Use once." gives "Heals". "Heals." keeps its dot, because the split drops the empty
    // last piece and one piece remains.
    m_commentShort = pieces.size() >= 2 ? pieces.text(0) : std::string(text);
}

int QbTool::readSaveDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    if (items.size() < 8)
        return -1;
    m_id = items.text(0);
    m_name = items.text(1);
    m_nNumber2 = items.number(2);
    m_nPrice = items.number(3);
    m_image = items.text(4);
    setComment(items.text(5));
    m_nSingle = items.number(6);
    m_nNumber7 = items.number(7);
    return 0;
}
