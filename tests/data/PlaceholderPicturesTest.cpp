// The placeholder pictures qbdatapack draws from a picture list: a stretched picture's name left
// out, a flipped frame's words mirrored.
#include "platform/PngDecoder.h"
#include "platform/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

std::optional<platform::detail::DecodedImage> readPng(const std::string& path)
{
    const std::string bytes = qbtest::readFile(path);
    return platform::detail::decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Draws the list into the folder; true when qbdatapack succeeded.
bool drawPictures(const qbtest::TempFolder& folder, const std::string& list)
{
    folder.put("pictures.txt", list);
    const std::string command = std::string("'") + QBDATAPACK_PATH + "' pictures '" + folder / "pictures.txt"
        + "' '" + folder.path().string() + "' '" + folder.path().string() + "' 2> '" + folder / "err.txt"
        + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace

TEST(PlaceholderPicturesTest, APlainPictureIsItsFillInsideItsBorderAndANamedOneIsNot)
{
    qbtest::TempFolder folder;
    ASSERT_TRUE(drawPictures(
        folder, "picture plain.png 120 30 plain fill E6E2C8\npicture named.png 120 30 fill E6E2C8\n"))
        << qbtest::readFile(folder / "err.txt");
    const auto plain = readPng(folder / "plain.png");
    const auto named = readPng(folder / "named.png");
    ASSERT_TRUE(plain && named);
    auto insideIsFill = [](const platform::detail::DecodedImage& image) {
        for (int y = 2; y < image.height - 2; ++y)
            for (int x = 2; x < image.width - 2; ++x) {
                const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                if (p[0] != 0xE6 || p[1] != 0xE2 || p[2] != 0xC8)
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(insideIsFill(*plain));
    EXPECT_FALSE(insideIsFill(*named)); // its name in the corner
}

TEST(PlaceholderPicturesTest, AMirroredFrameIsTheUnmirroredFrameFlipped)
{
    // The same frame, name and label in two sheets, the second marked mirrored; a neighbour before
    // each so that the frame does not start at the sheet's left edge.
    qbtest::TempFolder folder;
    ASSERT_TRUE(drawPictures(folder,
        "sheet a.tnc a.png\nframe n.png 10 80\nframe f.png 40 80 fill 3C8C3C label Hermit\n"
        "sheet b.tnc b.png\nframe n.png 10 80\nframe f.png 40 80 mirrored fill 3C8C3C label Hermit\n"))
        << qbtest::readFile(folder / "err.txt");
    const auto straight = readPng(folder / "a.png");
    const auto mirrored = readPng(folder / "b.png");
    ASSERT_TRUE(straight && mirrored);
    ASSERT_EQ(straight->width, 51);
    ASSERT_EQ(mirrored->width, 51);
    bool differs = false;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](const platform::detail::DecodedImage& image, int column) {
                    return image.rgba[(static_cast<std::size_t>(y) * image.width + 11 + column) * 4 + c];
                };
                ASSERT_EQ(at(*mirrored, x), at(*straight, 39 - x)) << x << "," << y;
                differs = differs || at(*mirrored, x) != at(*straight, x);
            }
    EXPECT_TRUE(differs); // the words are not the same both ways
}
