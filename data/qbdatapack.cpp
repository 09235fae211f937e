// qbdatapack: checks the sample data tables and draws the placeholder pictures and frame lists.
#include "platform/FontRasterizer.h"
#include "platform/Surface.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void usage()
{
    std::cerr << "usage: qbdatapack check-table [--numbered] <table.txt>\n"
                 "       qbdatapack pictures <picture list> <png folder> <frame list folder>\n";
}

std::optional<std::string> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Well-formed UTF-8 of at most four bytes a character.
bool isUtf8(std::string_view line)
{
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        std::size_t extra = 4;
        if (lead < 0x80)
            extra = 0;
        else if ((lead >> 5) == 0x6)
            extra = 1;
        else if ((lead >> 4) == 0xE)
            extra = 2;
        else if ((lead >> 3) == 0x1E)
            extra = 3;
        if (extra == 4 || i + extra >= line.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// The tables are read line by line: a carriage return, a zero byte or a byte 0xFF would be
// dropped or cut the text, and an empty line would not count as a row. In a numbered table
// line i holds row i, so its first cell must be i.
int checkTable(const std::string& path, bool numbered)
{
    auto text = readAll(path);
    if (!text) {
        std::cerr << path << ": cannot read\n";
        return 1;
    }
    int errors = 0;
    auto fail = [&](std::size_t line, const std::string& what) {
        std::cerr << path << ":" << line + 1 << ": " << what << "\n";
        ++errors;
    };
    if (!text->empty() && text->back() != '\n')
        fail(linesOf(*text).size() - 1, "the last line has no line end");
    std::vector<std::string> lines = linesOf(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            fail(i, "empty line (it would not count as a row)");
        if (line.find_first_of(std::string("\r\0\xFF", 3)) != std::string::npos)
            fail(i, "carriage return, zero byte or 0xFF");
        if (!isUtf8(line))
            fail(i, "not UTF-8");
        if (numbered) {
            const std::string expected = std::to_string(i);
            if (line.compare(0, line.find(','), expected) != 0)
                fail(i, "the first cell must be the row number " + expected);
        }
    }
    return errors == 0 ? 0 : 1;
}

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    int line = 0;
    bool overlay = false; // laid over other pictures: only its border and name are drawn
    bool plain = false; // stretched by its screens to sizes of their own: drawn without its name
    bool mirrored = false; // only ever shown flipped: drawn mirrored, so its words read on screen
    std::optional<std::uint32_t> fill; // its own colour in place of the one its name gives
    std::string label; // a readable word or two drawn across it, for pictures no caption covers
};

struct Sheet {
    std::string listName;
    Picture picture; // its size is worked out from the frames
    std::vector<Picture> frames;
};

struct PictureList {
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
};

// A plain name that stays inside the output folders.
bool isPlainName(const std::string& name)
{
    static const std::regex plain("[A-Za-z0-9_.%-]+");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

std::optional<PictureList> readPictureList(const std::string& path)
{
    auto text = readAll(path);
    if (!text) {
        std::cerr << path << ": cannot read\n";
        return std::nullopt;
    }
    PictureList list;
    bool ok = true;
    std::vector<std::string> lines = linesOf(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#')
            continue;
        auto fail = [&](const std::string& what) {
            std::cerr << path << ":" << i + 1 << ": " << what << "\n";
            ok = false;
        };
        if (kind == "sheet") {
            Sheet sheet;
            std::string extra;
            if (!(in >> sheet.listName >> sheet.picture.name) || (in >> extra)) {
                fail("expected: sheet <frame list> <picture>");
                continue;
            }
            if (!isPlainName(sheet.listName) || !isPlainName(sheet.picture.name))
                fail("names are letters, digits and _ . % -");
            sheet.picture.line = static_cast<int>(i + 1);
            list.sheets.push_back(sheet);
            continue;
        }
        if (kind != "picture" && kind != "frame") {
            fail("unknown kind " + kind);
            continue;
        }
        Picture picture;
        picture.line = static_cast<int>(i + 1);
        const std::string form = "expected: " + kind + " <name> <width 1-4096> <height 1-4096>"
            + " [overlay] [plain] [mirrored] [fill RRGGBB] [label TEXT]";
        if (!(in >> picture.name >> picture.width >> picture.height) || picture.width < 1
            || picture.height < 1 || picture.width > 4096 || picture.height > 4096) {
            fail(form);
            continue;
        }
        bool formed = true;
        for (std::string option; formed && in >> option;) {
            std::string value;
            if (option == "overlay") {
                picture.overlay = true;
            } else if (option == "plain") {
                picture.plain = true;
            } else if (option == "mirrored") {
                picture.mirrored = true;
            } else if (option == "fill" && in >> value
                && std::regex_match(value, std::regex("[0-9A-Fa-f]{6}"))) {
                picture.fill = static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
            } else if (option == "label" && std::getline(in >> std::ws, value) && !value.empty()) {
                picture.label = value;
            } else {
                formed = false;
            }
        }
        if (!formed) {
            fail(form);
            continue;
        }
        if (!isPlainName(picture.name))
            fail("names are letters, digits and _ . % -");
        if (kind == "picture") {
            list.pictures.push_back(picture);
        } else if (list.sheets.empty()) {
            fail("a frame comes after its sheet line");
        } else {
            list.sheets.back().frames.push_back(picture);
        }
    }
    return ok ? std::optional<PictureList>(list) : std::nullopt;
}

// Placeholders: a box of the name's own colour (so neighbours differ, unless the list gives
// one) with a darker two-pixel border. The file or frame name is written small and faint in the
// top-left corner, so that a picture of a screen shows which asset sits where while the
// screen's own captions, drawn over it, read first; a picture that no caption covers (an icon,
// a figure) carries its label across its middle instead. An overlay (clouds over the map)
// keeps its inside see-through, so what it lies over still shows. A picture its screens stretch
// goes without its name, which would stretch into garble behind their text; a frame only ever
// shown flipped has its words written mirrored, so that flipped they read.
class PlaceholderPainter {
public:
    explicit PlaceholderPainter(platform::Surface& surface)
        : m_surface(surface)
    {
    }

    void draw(const Picture& picture, int left, int top)
    {
        const int w = picture.width, h = picture.height;
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : picture.name)
            hash = (hash ^ c) * 16777619u;
        const std::uint32_t fill = picture.fill.value_or((hash & 0x7F7F7F) + 0x404040);
        const std::uint32_t border = (fill >> 1) & 0x7F7F7F;
        if (picture.overlay) {
            // Four two-pixel edges over the see-through (still blank) picture.
            m_surface.fillRect(left, top, w, 2, colour(border));
            m_surface.fillRect(left, top + h - 2, w, 2, colour(border));
            m_surface.fillRect(left, top, 2, h, colour(border));
            m_surface.fillRect(left + w - 2, top, 2, h, colour(border));
        } else {
            m_surface.fillRect(left, top, w, h, colour(border));
            m_surface.fillRect(left + 2, top + 2, w - 4, h - 4, colour(fill));
        }
        if (w < 8 || h < 8 || !m_font.isReady())
            return;
        const std::uint8_t ink = inkOn(fill);
        // Words land at x mirrored about the picture's middle, which maps [left, left + w) onto itself.
        m_mirrorSum = picture.mirrored ? 2 * left + w - 1 : -1;
        // Small and faint: about a third of the ink's strength, at most 9 pixels high.
        if (!picture.plain)
            writeLine(picture.name, std::clamp(h / 8, 6, 9), left + 3, top + 3, w - 6, top + h - 2, ink, 90);
        if (!picture.label.empty())
            writeLabel(picture.label, left + 2, top + 2, w - 4, h - 4, ink);
    }

    // Why names cannot be written (no font), or empty.
    [[nodiscard]] std::string fontError() { return m_font.isReady() ? std::string() : m_font.getError(); }

private:
    static platform::Color4B colour(std::uint32_t rgb)
    {
        return platform::Color4B(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255);
    }

    // Dark text on light fills, light on dark.
    static std::uint8_t inkOn(std::uint32_t fill)
    {
        const int luminance
            = static_cast<int>(((fill >> 16) & 0xFF) * 3 + ((fill >> 8) & 0xFF) * 6 + (fill & 0xFF));
        return luminance > 1400 ? 20 : 245;
    }

    // The words of a label on as few lines as fit the box's width, as large as the box allows
    // up to 16 pixels or a sixth of a taller box (a figure that screens draw small), centred; a
    // word wider than the box at 6 pixels is squeezed.
    void writeLabel(const std::string& label, int left, int top, int w, int h, std::uint8_t ink)
    {
        std::vector<std::string> words;
        std::istringstream in(label);
        for (std::string word; in >> word;)
            words.push_back(word);
        for (int size = std::min(std::max(16, h / 6), h); size >= 6; --size) {
            std::vector<std::string> lines;
            for (const std::string& word : words) {
                if (!lines.empty() && widthOf(lines.back() + " " + word, size) <= w)
                    lines.back() += " " + word;
                else
                    lines.push_back(word);
            }
            const int lineHeight = size + size / 4;
            const int total = lineHeight * static_cast<int>(lines.size());
            const bool fits = std::all_of(lines.begin(), lines.end(),
                [&](const std::string& line) { return widthOf(line, size) <= w; });
            if ((!fits || total > h) && size > 6)
                continue;
            int y = top + std::max(0, (h - total) / 2);
            for (const std::string& line : lines) {
                const int drawn = std::min(widthOf(line, size), w);
                writeLine(line, size, left + (w - drawn) / 2, y, w, top + h, ink, 255);
                y += lineHeight;
            }
            return;
        }
    }

    int widthOf(const std::string& text, int size)
    {
        return m_font.renderLine(text, size, m_line) ? m_line.width : 0;
    }

    // One line from (left, top), squeezed into the width when wider, cut above the bottom.
    void writeLine(const std::string& text, int size, int left, int top, int w, int bottom, std::uint8_t ink,
        std::uint8_t alpha)
    {
        if (!m_font.renderLine(text, size, m_line) || m_line.width == 0 || w <= 0)
            return;
        const int drawn = std::min(m_line.width, w);
        for (int y = 0; y < m_line.height && top + y < bottom; ++y)
            for (int x = 0; x < drawn; ++x) {
                const int column = drawn == m_line.width ? x : x * m_line.width / drawn;
                const int a = m_line.alpha[static_cast<std::size_t>(y) * m_line.width + column] * alpha / 255;
                if (a != 0)
                    m_surface.blendPixel(m_mirrorSum < 0 ? left + x : m_mirrorSum - (left + x), top + y,
                        platform::Color4B(ink, ink, ink, static_cast<std::uint8_t>(a)));
            }
    }

    platform::Surface& m_surface;
    platform::detail::FontRasterizer m_font { platform::detail::defaultFontPath() };
    platform::detail::FontRasterizer::LineImage m_line;
    int m_mirrorSum = -1; // while drawing a mirrored picture, 2 * left + width - 1; else -1
};

bool writePng(const std::string& path, const platform::Surface& surface)
{
    std::string error;
    if (!surface.savePng(path, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

// Frames go left to right in shelves no wider than this, one pixel apart.
constexpr int kSheetWidth = 1024;

int drawPictures(const std::string& listPath, const std::string& pngFolder, const std::string& listFolder)
{
    std::optional<PictureList> list = readPictureList(listPath);
    if (!list)
        return 1;
    platform::Surface canvas;
    PlaceholderPainter painter(canvas);
    if (const std::string error = painter.fontError(); !error.empty())
        std::cerr << "qbdatapack: the placeholders go without their names: " << error << "\n";
    for (const Picture& picture : list->pictures) {
        canvas.resize(picture.width, picture.height);
        painter.draw(picture, 0, 0);
        if (!writePng(pngFolder + "/" + picture.name, canvas))
            return 1;
    }
    for (const Sheet& sheet : list->sheets) {
        struct Placed {
            int x, y;
        };
        std::vector<Placed> places;
        int x = 0, y = 0, shelf = 0, width = 1, height = 1;
        for (const Picture& frame : sheet.frames) {
            if (x > 0 && x + frame.width > kSheetWidth) {
                x = 0;
                y += shelf + 1;
                shelf = 0;
            }
            places.push_back({ x, y });
            width = std::max(width, x + frame.width);
            height = std::max(height, y + frame.height);
            shelf = std::max(shelf, frame.height);
            x += frame.width + 1;
        }
        canvas.resize(width, height);
        std::ostringstream frames;
        frames << "# " << sheet.listName << ": frames of " << sheet.picture.name
               << " (placeholder sheet made by qbdatapack)\n";
        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            const Picture& frame = sheet.frames[i];
            painter.draw(frame, places[i].x, places[i].y);
            frames << frame.name << " " << places[i].x << " " << places[i].y << " " << frame.width << " "
                   << frame.height << "\n";
        }
        if (!writePng(pngFolder + "/" + sheet.picture.name, canvas))
            return 1;
        std::ofstream out(listFolder + "/" + sheet.listName, std::ios::binary | std::ios::trunc);
        out << frames.str();
        out.close();
        if (!out) {
            std::cerr << listFolder << "/" << sheet.listName << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "check-table") {
        bool numbered = args.size() == 3 && args[1] == "--numbered";
        if (args.size() == 2 || numbered)
            return checkTable(args.back(), numbered);
    }
    if (args.size() == 4 && args[0] == "pictures")
        return drawPictures(args[1], args[2], args[3]);
    usage();
    return 2;
}
