// Comparing a picture with its reference pixel by pixel, and drawing where they differ.
#include "app/PictureCheck.h"

#include "platform/PngDecoder.h"
#include "platform/Surface.h"
#include "platform/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace hosttest {

namespace {

std::string sizeOf(const platform::detail::DecodedImage& image)
{
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

} // namespace

// The file is read whole and decoded from memory; an empty result means that the bytes did not
// decode.
std::optional<platform::detail::DecodedImage> readPng(const std::string& path)
{
    const std::string bytes = qbtest::readFile(path);
    return platform::detail::decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Two limits work together: channelSlack decides whether one pixel counts as differing,
// differingPixels how many such pixels are let through. The difference picture is written only
// when that count is exceeded, not when a file is unreadable or the sizes differ.
PictureComparison comparePictures(const std::string& picture, const std::string& reference,
    const std::string& diffPath, const PictureTolerance& tolerance)
{
    PictureComparison result;
    const auto now = readPng(picture);
    const auto was = readPng(reference);
    // When neither file can be read, the picture is the one named.
    if (!now || !was) {
        result.why = (now ? reference : picture) + " cannot be read as a PNG picture";
        return result;
    }
    // The loop below uses one offset for both buffers, so the sizes must agree first.
    if (now->width != was->width || now->height != was->height) {
        result.why = "the picture is " + sizeOf(*now) + ", its reference " + sizeOf(*was);
        return result;
    }

    // The reference at a quarter of its brightness in grey, so that the red marks stand out
    // while the screen can still be made out around them.
    platform::Surface diff(was->width, was->height);
    std::uint8_t* out = diff.data();
    for (std::size_t at = 0; at < was->rgba.size(); at += 4) {
        int largest = 0;
        // Alpha is compared too, though the difference picture shows none of it.
        for (std::size_t channel = 0; channel < 4; ++channel)
            largest = std::max(largest, std::abs(now->rgba[at + channel] - was->rgba[at + channel]));
        result.largest = std::max(result.largest, largest);
        // With a slack of 8, 100 against 108 still passes and 100 against 109 differs.
        const bool differs = largest > tolerance.channelSlack;
        if (differs)
            ++result.differing;
        // The sum of three channels over 12 is a quarter of their mean: white gives 765 / 12 = 63.
        const auto grey
            = static_cast<std::uint8_t>((was->rgba[at] + was->rgba[at + 1] + was->rgba[at + 2]) / 12);
        out[at] = differs ? 255 : grey;
        out[at + 1] = differs ? 0 : grey;
        out[at + 2] = differs ? 0 : grey;
        out[at + 3] = 255;
    }
    result.matches = result.differing <= tolerance.differingPixels;
    if (result.matches)
        return result;

    result.why = std::to_string(result.differing) + " pixels differ (by up to "
        + std::to_string(result.largest) + " of 255), more than the "
        + std::to_string(tolerance.differingPixels) + " allowed";
    // An error here is not looked at: a folder that is really missing makes savePng fail, which is
    // reported.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(diffPath).parent_path(), ec);
    std::string error;
    if (!diff.savePng(diffPath, error))
        result.why += "; the difference picture cannot be written: " + error;
    else
        result.why += "; where: " + diffPath;
    return result;
}

} // namespace hosttest
