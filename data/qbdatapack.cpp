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
        std::string extra;
        if (!(in >> picture.name >> picture.width >> picture.height) || picture.width < 1 || picture.height < 1
            || picture.width > 4096 || picture.height > 4096) {
            fail("expected: " + kind + " <name> <width 1-4096> <height 1-4096> [overlay]");
            continue;
        }
        if (in >> extra) {
            picture.overlay = extra == "overlay";
            if (!picture.overlay || (in >> extra)) {
                fail("expected: " + kind + " <name> <width 1-4096> <height 1-4096> [overlay]");
                continue;
            }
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

// Placeholders: a box of the name's own colour (so neighbours differ) with a darker
// two-pixel border and the name written along its top edge (where the game's captions,
// centred on their pictures, leave it readable), so a picture of a screen shows which
// asset sits where. An overlay (clouds over the map) keeps its inside see-through, so what
// it lies over still shows.
class PlaceholderPainter {
public:
    explicit PlaceholderPainter(platform::Surface& surface)
        : m_surface(surface)
    {
    }

    void draw(const std::string& name, int left, int top, int w, int h, bool overlay = false)
    {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name)
            hash = (hash ^ c) * 16777619u;
        const std::uint32_t fill = (hash & 0x7F7F7F) + 0x404040;
        const std::uint32_t border = (fill >> 1) & 0x7F7F7F;
        if (overlay) {
            // Four two-pixel edges over the see-through (still blank) picture.
            m_surface.fillRect(left, top, w, 2, colour(border));
            m_surface.fillRect(left, top + h - 2, w, 2, colour(border));
            m_surface.fillRect(left, top, 2, h, colour(border));
            m_surface.fillRect(left + w - 2, top, 2, h, colour(border));
        } else {
            m_surface.fillRect(left, top, w, h, colour(border));
            m_surface.fillRect(left + 2, top + 2, w - 4, h - 4, colour(fill));
        }
        writeName(name, left + 3, top + 3, w - 6, h - 6, fill);
    }

    // Why names cannot be written (no font), or empty.
    [[nodiscard]] std::string fontError() { return m_font.isReady() ? std::string() : m_font.getError(); }

private:
    static platform::Color4B colour(std::uint32_t rgb)
    {
        return platform::Color4B(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255);
    }

    // Centred along the top, a sixth of the height up to 14 pixels; a name too long for a
    // small box is squeezed, and below 6 pixels cut at the box.
    void writeName(const std::string& name, int left, int top, int w, int h, std::uint32_t fill)
    {
        if (w < 4 || h < 4 || !m_font.isReady())
            return;
        int size = std::clamp(h / 6, 6, 14);
        platform::detail::FontRasterizer::LineImage line;
        if (!m_font.renderLine(name, size, line) || line.width == 0)
            return;
        if (line.width > w && size > 6) {
            size = std::max(6, size * w / line.width);
            if (!m_font.renderLine(name, size, line) || line.width == 0)
                return;
        }
        const int drawn = std::min(line.width, w);
        const int x0 = left + (w - drawn) / 2;
        const int y0 = top;
        // Dark text on light fills, light on dark.
        const int luminance = static_cast<int>(((fill >> 16) & 0xFF) * 3 + ((fill >> 8) & 0xFF) * 6 + (fill & 0xFF));
        const std::uint8_t ink = luminance > 1400 ? 20 : 245;
        for (int y = 0; y < line.height && y0 + y < top + h; ++y)
            for (int x = 0; x < drawn; ++x) {
                const int column = drawn == line.width ? x : x * line.width / drawn;
                const std::uint8_t a = line.alpha[static_cast<std::size_t>(y) * line.width + column];
                if (a != 0)
                    m_surface.blendPixel(x0 + x, y0 + y, platform::Color4B(ink, ink, ink, a));
            }
    }

    platform::Surface& m_surface;
    platform::detail::FontRasterizer m_font { platform::detail::defaultFontPath() };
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
        painter.draw(picture.name, 0, 0, picture.width, picture.height, picture.overlay);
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
            painter.draw(frame.name, places[i].x, places[i].y, frame.width, frame.height);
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
