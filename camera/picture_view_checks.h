// The picture options of velmora-cli render and pick and of Python's velmora.render, checked
// in one place so that both refuse the same values in the same words. A NaN or an
// overflowing angle or zoom would draw an empty picture; a side beyond the limit a picture
// nobody waits for (llvmpipe takes about 20 s and 1 GB for 8192 x 8192; the renderer's own
// limit may be lower, see pictureRenderer::create).
//
// The bounds hold as written: a zoom of exactly 0.01 or 100 is accepted. Each check returns ""
// or one line that names the option as `name` ("--zoom" or "zoom") and the value as `shown`
// (the argument as typed, in quotes, or the Python value).
#pragma once

#include <string>

#include "camera/picture_view.h"

namespace velmora {

constexpr int kMaxPictureSide = 8192;
constexpr long double kMinZoom = 0.01L;
constexpr long double kMaxZoom = 100.0L;
// Angles beyond this carry no digit below a turn in single precision.
constexpr long double kMaxAngle = 1e9L;

std::string angleMistake(long double degrees, const std::string& name, const std::string& shown);
std::string zoomMistake(long double zoom, const std::string& name, const std::string& shown);
// `form` and `example` say how the size is written ("WxH", "800x600").
std::string sizeMistake(long long width, long long height, const std::string& name,
                        const std::string& form, const std::string& example,
                        const std::string& shown);

// The whole of `text` as a number, read as the argument parser reads a float (long double,
// rounded later): a value checked here draws the picture the parser's reading of it would.
bool parseWholeNumber(const std::string& text, long double& value);
// The whole of `text` as two decimal integers joined by `separator` ("800x600", "400,300"),
// each within int; false for anything else, an overflowing number included.
bool parseIntegerPair(const std::string& text, char separator, int& first, int& second);

// velmora-cli's --rotate RX,RY,RZ, --zoom F and --size WxH (each empty when not given) into
// `view`: "" or the one line that says what is wrong.
std::string checkPictureView(const std::string& rotation, const std::string& zoom,
                             const std::string& size, pictureView& view);

}  // namespace velmora
