/*
 * Checks the size of an RGB buffer, then encodes it as an 8-bit PNG through libpng inside an
 * atomic file write. Errors travel back as text, and an empty string means success.
 */
#include "cli/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "cli/atomic_output.h"

namespace {

std::string encodePng(std::FILE* file, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Covers both failures: libpng accepts a null `png` here, and frees it if only the info
        // struct is missing.
        png_destroy_write_struct(&png, nullptr);
        return "cannot write: out of memory";
    }
    // Built before setjmp, so a jump back from libpng does not skip its construction or
    // destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // Each pointer refers into `rgb` without copying: at width 800 a row takes 2400 bytes, so row
    // 2 starts at byte 4800.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y) * row]);
    // Cleared so that an older error is not reported as the cause of a failed write.
    errno = 0;
    if (setjmp(png_jmpbuf(png))) {
        // The encoder stops at the first short write; the file's error says why.
        const int error = std::ferror(file) != 0 ? errno : 0;
        png_destroy_write_struct(&png, &info);
        return error != 0 ? std::string("cannot write: ") + std::strerror(error)
                          : "cannot write: the PNG encoder failed";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return "";
}

}  // namespace

std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // Guarantees that the row pointers taken in encodePng stay inside the buffer.
    if (width <= 0 || height <= 0 || rgb.size() != row * static_cast<std::size_t>(height))
        return "no picture to write";
    return writeFileAtomically(
        path, [&](std::FILE* file) { return encodePng(file, width, height, rgb); });
}
