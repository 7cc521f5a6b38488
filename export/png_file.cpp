/*
 * Encodes 8-bit RGB pixels as PNG through libpng, into a named file by way of writeFileAtomically
 * or into a stream the caller has open. Both entry points check the size of the picture and then
 * share encodePng. The callbacks report to it through a pngSink, and a libpng error returns there
 * by a long jump.
 */
#include "export/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "export/atomic_output.h"

namespace velmora {

namespace {

// Where the encoder writes, and the system's reason for the first write or flush that failed.
struct pngSink {
    std::FILE* file = nullptr;
    int error = 0;
};

// libpng's own handlers print "libpng error: ..." on stderr and lose errno; ours stay quiet
// and keep the reason for the caller, which names the file.
extern "C" void quietError(png_structp png, png_const_charp) {
    // An error handler must not return to libpng, so this jumps back to the setjmp in encodePng.
    png_longjmp(png, 1);
}

extern "C" void quietWarning(png_structp, png_const_charp) {}

extern "C" void writeBytes(png_structp png, png_bytep data, std::size_t size) {
    auto* sink = static_cast<pngSink*>(png_get_io_ptr(png));
    // Cleared so that an older error is not reported as this one; EIO stands in when a short write
    // sets no number.
    errno = 0;
    if (std::fwrite(data, 1, size, sink->file) != size) {
        sink->error = errno != 0 ? errno : EIO;
        // Does not return: it ends in quietError. The reason must therefore be stored before this
        // call.
        png_error(png, "write failed");
    }
}

extern "C" void flushBytes(png_structp png) {
    auto* sink = static_cast<pngSink*>(png_get_io_ptr(png));
    errno = 0;
    // A failed flush is only noted and encoding goes on; encodePng looks at the noted error at the
    // end. An earlier reason is kept.
    if (std::fflush(sink->file) != 0 && sink->error == 0)
        sink->error = errno != 0 ? errno : EIO;
}

// `rgb` must have passed isPicture, since the row pointers below are computed without a further
// check.
std::string encodePng(std::FILE* file, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Reached when either structure could not be made; if only the second failed, the first is
        // released here.
        png_destroy_write_struct(&png, nullptr);
        return "cannot write: out of memory";
    }
    // Created before setjmp, as is the sink, so that a long jump does not skip their destructors
    // and both are released on return.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // libpng wants one non-const pointer per row. They point into `rgb`, which is only read while
    // writing.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y) * row]);
    // On the heap: what the callbacks change must still be there after the long jump.
    const auto sink = std::make_unique<pngSink>(pngSink{file, 0});
    // setjmp gives 0 when first called, and 1 when quietError jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return sink->error != 0 ? std::string("cannot write: ") + std::strerror(sink->error)
                                : "cannot write: the PNG encoder failed";
    }
    png_set_write_fn(png, sink.get(), writeBytes, flushBytes);
    // Depth 8 with RGB means three bytes a pixel, which is what `row` and isPicture count on.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return sink->error != 0 ? std::string("cannot write: ") + std::strerror(sink->error) : "";
}

// The buffer must hold exactly three bytes a pixel without padding between rows: a 4 x 2 picture
// needs 24 bytes.
bool isPicture(int width, int height, const std::vector<std::uint8_t>& rgb) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    return width > 0 && height > 0 && rgb.size() == row * static_cast<std::size_t>(height);
}

}  // namespace

std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb) {
    // Checked before the output is touched, so a bad picture creates no temporary file.
    if (!isPicture(width, height, rgb))
        return "no picture to write";
    return writeFileAtomically(
        path, [&](std::FILE* file) { return encodePng(file, width, height, rgb); });
}

std::string writePngStream(std::FILE* file, int width, int height,
                           const std::vector<std::uint8_t>& rgb) {
    if (!isPicture(width, height, rgb))
        return "no picture to write";
    if (std::string failed = encodePng(file, width, height, rgb); !failed.empty())
        return failed;
    // The encoder's bytes may still sit in the C library's buffer, so a full disk can first show
    // up in this flush. The file stays open for the caller.
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file) != 0)
        return std::string("cannot write: ") + std::strerror(errno != 0 ? errno : EIO);
    return "";
}

}  // namespace velmora
