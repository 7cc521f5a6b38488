// One line of bitmap text at a window position, through 256 display lists (one per code
// page 1252 character code, glBitmap plus the advance).
//
// `position` is in pixels from the lower-left corner of the window. The text is drawn with
// the fixed-function pipeline: it needs a compatibility context and program 0 current.
// When the face cannot be found or rendered, the lists stay empty and print draws nothing.
#pragma once

#include <GL/glew.h>

#include <array>
#include <string>
#include <string_view>

#include "math/basevector.h"
#include "render/gl_prim.h"

namespace velmora {

namespace base_opengl {

class gl_font : public gl_prim {
public:
    // Builds the display lists of `face` at `size` pixels; the context must be current.
    gl_font();
    ~gl_font() override;

    // printf-style formatting into 1520 bytes (at most 1519 characters), then drawing at
    // `position` in `color`. Pass caller text as an argument ("%s"), never as the format.
    // A null format draws nothing and changes no GL state.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Pixels the pen moves over `text`, so that callers can wrap or right-align it; 0 for
    // every text when the face could not be rendered.
    int textWidth(std::string_view text) const;

    GLuint list_base = 0;
    base_math::basevector<float, 4> color{0.f, 0.f, 0.f, 0.f};
    base_math::basevector<int, 2> position{10, 10};
    std::string face = "Consolas";
    int size = 12;

private:
    std::array<float, 256> advances_{};
};

}  // namespace base_opengl

}  // namespace velmora
