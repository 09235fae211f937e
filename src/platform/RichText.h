// A block of styled text, line breaks and pictures built from a small XML dialect.
#pragma once

#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/RichTextParser.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The markup and how bad markup is read are described in RichTextParser.h: it never
// fails, unknown tags are dropped and their text kept, only the five standard entities
// are expanded, and <img src=> names a frame of the SpriteFrameCache, never a file (a
// frame that is not cached shows nothing and takes no room).
//
// Content is a list of elements (text runs, pictures, line breaks). Markup is parsed
// with the rich text's default font face, size and colour at that moment; changing a
// default later changes only what is parsed after.
//
// Layout runs at once after every change (elements, width, alignment, vertical space),
// with the label metric (Label.h), so a rich text and a label of the same text have the
// same size. Two size modes:
// - adapting to the content (the default): no wrapping; the content size is the laid-out
//   size (widest line x all lines);
// - fixed (ignoreContentAdaptWithSize(false)): lines wrap at the width given with
//   setContentSize, which stays the width; the height is the one given, or the laid-out
//   height when the one given is 0.
// Line heights are those of labels (font size x 1.25, or a picture's height); the
// vertical space is added between lines.
//
// The content is shown by child labels and sprites, one per piece of a line. A tap on
// linked text calls the open-URL handler with the link's href, on the main thread; with
// no handler (or one that does nothing) links are plain text.
// The anchor starts at (0.5, 0.5).
class RichText : public Node {
public:
    using OpenUrlHandler = std::function<void(const std::string& url)>;

    // Values that replace the rich text's defaults before markup is parsed; those left
    // empty keep the current ones.
    struct Defaults {
        std::optional<std::string> fontFace;
        std::optional<float> fontSize;
        std::optional<Color3B> fontColor;
    };

    RichText() = default;
    static RichText* create();
    static RichText* createWithXML(
        const std::string& xml, const Defaults& defaults = {}, OpenUrlHandler handler = {});
    bool init() override;
    bool init(const std::string& xml, const Defaults& defaults, OpenUrlHandler handler);

    // Content.
    // Parses the markup with the current defaults and appends its elements.
    void appendXML(const std::string& xml);
    // Replaces the whole content with the markup's.
    void setXML(const std::string& xml);
    void pushBackElement(const RichTextElement& element);
    void insertElement(const RichTextElement& element, std::size_t index); // past the end: appended
    void removeElement(std::size_t index); // out of range: nothing
    void removeAllElements();
    [[nodiscard]] const std::vector<RichTextElement>& getElements() const { return m_elements; }
    // Text of the content, a line feed for each break, pictures left out.
    [[nodiscard]] std::string getPlainText() const;

    // Defaults for markup parsed from now on (at first: no face, size 12, white). A size
    // that is not a finite number above 0 is ignored.
    void setDefaults(const Defaults& defaults);
    void setFontFace(const std::string& face) { m_defaults.fontFace = face; }
    [[nodiscard]] const std::string& getFontFace() const { return m_defaults.fontFace; }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return m_defaults.fontSize; }
    void setFontColor(const Color3B& color) { m_defaults.color = color; }
    [[nodiscard]] const Color3B& getFontColor() const { return m_defaults.color; }

    // Layout settings. A vertical space that is not a finite number counts as 0.
    void setVerticalSpace(float space);
    [[nodiscard]] float getVerticalSpace() const { return m_verticalSpace; }
    void setHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_alignment; }
    void ignoreContentAdaptWithSize(bool ignore);
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return m_adaptToContent; }
    // In fixed mode: the width to wrap at and the height (0: the laid-out height). While
    // adapting it is kept for a later switch to fixed mode, and the size stays the content's.
    void setContentSize(const Size& size) override;
    // Lays the content out now. Layout already follows every change; this is for callers
    // that ask for it explicitly.
    void formatText();
    // Size of the laid-out lines: the wrap width (fixed mode) or the widest line, by the
    // height of all lines.
    [[nodiscard]] Size getLaidOutSize() const { return m_laidOutSize; }
    [[nodiscard]] std::size_t getLineCount() const { return m_lineCount; }

    void setOpenUrlHandler(OpenUrlHandler handler) { m_openUrl = std::move(handler); }
    // The href of the link under a point of the rich text's own space, if any.
    [[nodiscard]] std::optional<std::string> linkAt(Vec2 localPoint) const;

    // A plain text (a server message, a name) made safe to put into markup.
    [[nodiscard]] static std::string escapeText(std::string_view plain) { return escapeRichText(plain); }

    void onEnter() override;
    void onExit() override;
    // Adds the plain text in quotes (line breaks written as \n).
    [[nodiscard]] std::string describe() const override;

protected:
    ~RichText() override;

private:
    struct PieceArea {
        Rect rect;
        std::size_t element;
    };

    void relayout();
    void registerTouch();
    void unregisterTouch();

    std::vector<RichTextElement> m_elements;
    RichTextStyle m_defaults;
    float m_verticalSpace = 0.0f;
    TextHAlignment m_alignment = TextHAlignment::Left;
    bool m_adaptToContent = true;
    Size m_customSize;
    Size m_laidOutSize;
    std::size_t m_lineCount = 0;
    std::vector<RefPtr<Node>> m_renderers;
    std::vector<PieceArea> m_areas;
    OpenUrlHandler m_openUrl;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    std::optional<std::string> m_pressedLink;
};

} // namespace platform
