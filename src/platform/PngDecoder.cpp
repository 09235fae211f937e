// PNG decoding through libpng's simplified reader, which reports errors as values.
#include "platform/PngDecoder.h"

#include <cstring>
#include <new>
#include <png.h>

namespace platform::detail {

std::optional<DecodedImage> decodePng(const unsigned char* data, std::size_t size)
{
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return std::nullopt;

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }

    // Refuse absurd headers before allocating for them.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxImageSide)
        || image.height > static_cast<png_uint_32>(kMaxImageSide)) {
        png_image_free(&image);
        return std::nullopt;
    }

    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    try {
        decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return std::nullopt;
    }
    const bool finished = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    // Freeing twice is harmless; it covers every way finish_read can return.
    png_image_free(&image);
    if (!finished)
        return std::nullopt;
    return decoded;
}

} // namespace platform::detail
