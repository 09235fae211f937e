// A picture the host took compared with its reference picture, and the difference picture
// written where they differ.
#pragma once

#include "platform/PngDecoder.h"

#include <optional>
#include <string>

namespace hosttest {

// How far a new picture may stray from its reference and still match. A pixel differs when
// one of its four channels is further than channelSlack (of 255) from the reference's; the
// pictures match when no more than differingPixels pixels differ. The defaults absorb a
// rounding step in a blend and a few edge pixels of anti-aliasing, fewer than one letter
// covers: a letter changed (hundreds of pixels once its line is centred again), a panel
// moved by one pixel or a colour changed fails.
struct PictureTolerance {
    int channelSlack = 2;
    long differingPixels = 16;
};

struct PictureComparison {
    bool matches = false;
    // Why not, for the test's message: an unreadable file, other sizes, or how many pixels
    // differ and by how much at most.
    std::string why;
    long differing = 0;
    int largest = 0;
};

// The PNG picture at the path, decoded; nullopt when it cannot be read as one.
[[nodiscard]] std::optional<platform::detail::DecodedImage> readPng(const std::string& path);

// Compares the PNG picture with the PNG reference. Where the two have the same size but do
// not match, writes a difference picture to diffPath: the reference faint and grey, each
// differing pixel bright red (its folder is made).
[[nodiscard]] PictureComparison comparePictures(const std::string& picture, const std::string& reference,
    const std::string& diffPath, const PictureTolerance& tolerance = {});

} // namespace hosttest
