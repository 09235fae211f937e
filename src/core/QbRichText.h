// The game's rich-text widget: the engine's rich text with whole-content replacement.
#pragma once

#include "platform/RichText.h"

#include <string>
#include <string_view>

// Screens that show server texts (the information boards, the popup in XML mode) replace
// a rich text's content with these. The markup is the platform's dialect (RichText.h).
class QbRichText : public platform::RichText {
public:
    QbRichText() = default;
    static QbRichText* create();

    // Empties the element list.
    void clearText();
    // Replaces the content with the markup's, parsed with the current defaults (font
    // face, size, colour); links in it do nothing when tapped.
    void setTextWithXML_QB(const std::string& xml);

    // A plain text (a player's name, a server message) made safe to put into the markup:
    // its "<", ">", "&" and quotes become entities, so it shows as written.
    [[nodiscard]] static std::string escapeXmlText(std::string_view plain);

protected:
    ~QbRichText() override = default;
};
