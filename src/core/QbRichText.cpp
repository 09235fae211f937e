// The game's rich-text widget: clearing and replacing its content.
#include "core/QbRichText.h"

// Swaps a rich text's whole content: old elements go first, then links get an empty handler, and
// last the new markup is parsed and appended.
QbRichText* QbRichText::create()
{
    return platform::createAutoreleased<QbRichText>();
}

void QbRichText::clearText()
{
    removeAllElements();
}

void QbRichText::setTextWithXML_QB(const std::string& xml)
{
    clearText();
    setOpenUrlHandler([](const std::string&) {});
    appendXML(xml);
}

std::string QbRichText::escapeXmlText(std::string_view plain)
{
    return platform::RichText::escapeText(plain);
}
