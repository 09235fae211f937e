// The picture check: what matches its reference, what differs, and the difference picture.
#include "app/PictureCheck.h"

#include "platform/PngDecoder.h"
#include "platform/Surface.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using hosttest::comparePictures;
using hosttest::PictureTolerance;
using platform::Color4B;

// A grey picture of 6x3 (or as wide as given) with the changes given, written to the file.
struct Change {
    int x = 0, y = 0;
    Color4B colour;
};
// The ASSERT ends only this function, not the test that called it, so after a failed save the test
// goes on and its later checks fail too. Changes must lie inside the picture, whose height is
// fixed at 3.
void writePicture(const std::string& path, const std::vector<Change>& changes = {}, int width = 6)
{
    platform::Surface surface(width, 3);
    surface.clear(Color4B { 100, 100, 100, 255 });
    for (const Change& change : changes)
        surface.setPixel(change.x, change.y, change.colour);
    std::string error;
    ASSERT_TRUE(surface.savePng(path, error)) << error;
}

TEST(PictureCheckTest, MatchesWithinTheToleranceAndCountsThePixelsBeyondIt)
{
    struct Case {
        const char* name;
        std::vector<Change> changes;
        PictureTolerance tolerance;
        bool matches;
        long differing;
    };
    // Any pixel beyond the slack fails where none is allowed.
    const PictureTolerance strict { 2, 0 };
    const Color4B black { 0, 0, 0, 255 };
    std::vector<Change> sixteen, seventeen;
    // Fills row by row, so no position repeats and each change counts as one pixel: the last, at
    // 16, lands on (4, 2), still inside the 18 pixels of a 6x3 picture.
    for (int at = 0; at < 17; ++at)
        seventeen.push_back({ at % 6, at / 6, black });
    // One fewer than seventeen, so the two lists sit on either side of the default limit of 16
    // pixels.
    sixteen.assign(seventeen.begin(), seventeen.end() - 1);
    // The slack is inclusive: 102 and 98 are 2 away from the grey 100 and pass, 97 is 3 away and
    // counts. An empty tolerance takes the struct's defaults, 2 and 16.
    const std::vector<Case> cases = {
        { "the same pixels", {}, strict, true, 0 },
        { "channels off by the slack", { { 1, 1, { 102, 100, 98, 255 } } }, strict, true, 0 },
        { "a channel one past the slack", { { 1, 1, { 100, 100, 97, 255 } } }, strict, false, 1 },
        { "alpha changed", { { 0, 0, { 100, 100, 100, 0 } } }, strict, false, 1 },
        { "the sixteen pixels the default allows", sixteen, {}, true, 16 },
        { "one pixel more than the default allows", seventeen, {}, false, 17 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since a difference picture left by a failing case would
        // upset the check that a matching one writes none.
        qbtest::TempFolder folder;
        writePicture(folder / "reference.png");
        writePicture(folder / "new.png", c.changes);
        // Nothing here makes the diff folder, so the failing cases also show that the comparison
        // creates it.
        const auto result = comparePictures(
            folder / "new.png", folder / "reference.png", folder / "diff/new.png", c.tolerance);
        EXPECT_EQ(result.matches, c.matches) << result.why;
        // The count is kept for a match too: sixteen black pixels match and still report 16.
        EXPECT_EQ(result.differing, c.differing);
        // Only a failing comparison leaves a difference picture.
        EXPECT_EQ(std::filesystem::exists(folder / "diff/new.png"), !c.matches);
    }
}

TEST(PictureCheckTest, DifferencePictureMarksTheDifferingPixelsOverAFaintReference)
{
    qbtest::TempFolder folder;
    writePicture(folder / "reference.png");
    writePicture(folder / "new.png", { { 2, 1, { 255, 255, 255, 255 } } });
    // With the default tolerance this single changed pixel would match and no difference picture
    // would be written.
    const auto result
        = comparePictures(folder / "new.png", folder / "reference.png", folder / "diff.png", { 2, 0 });
    ASSERT_FALSE(result.matches);
    // White against the grey: 255 - 100 = 155.
    EXPECT_EQ(result.largest, 155);
    EXPECT_NE(result.why.find("1 pixels differ (by up to 155 of 255)"), std::string::npos) << result.why;
    EXPECT_NE(result.why.find(folder / "diff.png"), std::string::npos) << result.why;

    const auto diff = hosttest::readPng(folder / "diff.png");
    ASSERT_TRUE(diff);
    // The lambda below has the row width 6 built in, so another width must stop the test here.
    ASSERT_EQ(diff->width, 6);
    const auto pixel = [&](int x, int y) {
        // Four bytes a pixel, row after row: (2, 1) starts at (1 * 6 + 2) * 4 = 32.
        const std::size_t at = (static_cast<std::size_t>(y) * 6 + x) * 4;
        return std::vector<int>(
            diff->rgba.begin() + static_cast<long>(at), diff->rgba.begin() + static_cast<long>(at) + 4);
    };
    EXPECT_EQ(pixel(2, 1), (std::vector<int> { 255, 0, 0, 255 }));
    // An unchanged pixel shows the reference's 100 dimmed to 25, still opaque.
    EXPECT_EQ(pixel(0, 0), (std::vector<int> { 25, 25, 25, 255 }));
}

TEST(PictureCheckTest, OtherSizesAndUnreadableFilesDoNotMatch)
{
    qbtest::TempFolder folder;
    writePicture(folder / "reference.png");
    writePicture(folder / "wider.png", {}, 7);
    // This file exists but holds no PNG, while none.png below is never written; both must be
    // reported as unreadable, by name.
    folder.put("broken.png", "not a picture");

    const auto wider = comparePictures(folder / "wider.png", folder / "reference.png", folder / "diff.png");
    EXPECT_FALSE(wider.matches);
    EXPECT_EQ(wider.why, "the picture is 7x3, its reference 6x3");
    const auto broken = comparePictures(folder / "broken.png", folder / "reference.png", folder / "diff.png");
    EXPECT_FALSE(broken.matches);
    EXPECT_NE(broken.why.find("broken.png cannot be read"), std::string::npos) << broken.why;
    const auto missing = comparePictures(folder / "wider.png", folder / "none.png", folder / "diff.png");
    EXPECT_FALSE(missing.matches);
    EXPECT_NE(missing.why.find("none.png cannot be read"), std::string::npos) << missing.why;
    // All three comparisons were given this path, so one check covers them all.
    EXPECT_FALSE(std::filesystem::exists(folder / "diff.png"));
}

} // namespace
