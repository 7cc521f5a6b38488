/*
 * Compiles one display list per byte value and prints a string by calling the lists its bytes
 * select. The constructor and destructor need a current GL context, as does print; textWidth works
 * from the advances kept at construction, so it needs no GL call and agrees with how far the lists
 * move the raster position.
 */
#include "render/gl_font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gl_count/gl_object_count.h"
#include "text/font_glyphs.h"

namespace velmora {

namespace base_opengl {

gl_font::gl_font() {
    list_base = glGenLists(256);
    if (list_base == 0)
        return;
    countGlObjects(glObjectKind::displayList, 256);
    fontGlyphSet glyphs;
    // The reserved lists stay empty on failure, and the destructor still deletes them.
    if (!renderFontGlyphs(face, size, glyphs))
        return;

    // glBitmap unpacks at compile time, so the pixel store only has to match while the
    // lists are built.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, glyphs.rowAlignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    GLint unpack_buffer = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack_buffer);
    // With an unpack buffer bound, glBitmap would take the pointer as an offset into that buffer.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    for (int code = 0; code < 256; ++code) {
        const fontGlyph& g = glyphs.glyphs[code];
        advances_[static_cast<std::size_t>(code)] = g.advance;
        glNewList(list_base + static_cast<GLuint>(code), GL_COMPILE);
        // The advance applies even with a null bitmap, which is how a blank glyph still moves the
        // text on.
        glBitmap(g.width, g.height, g.xorig, g.yorig, g.advance, 0.f,
                 g.bits.empty() ? nullptr : g.bits.data());
        glEndList();
    }
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack_buffer));
    glPopClientAttrib();
}

gl_font::~gl_font() {
    if (list_base != 0) {
        glDeleteLists(list_base, 256);
        countGlObjects(glObjectKind::displayList, -256);
    }
}

void gl_font::print(const char* format, ...) {
    if (format == nullptr)
        return;
    char text[1520];
    va_list args;
    va_start(args, format);
    // Text longer than 1519 bytes is cut to fit.
    const int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (written < 0)
        text[0] = '\0';

    // Must precede glWindowPos2i, which latches the current colour for the bitmaps that follow.
    glColor4f(color[1], color[2], color[3], color[4]);
    // Without glWindowPos (before OpenGL 1.4) the text has no place: draw nothing.
    if (glWindowPos2i == nullptr)
        return;
    glWindowPos2i(position[1], position[2]);
    glPushAttrib(GL_LIST_BIT);
    // Byte 65 then calls list_base + 65; the attribute push keeps the caller's list base.
    glListBase(list_base);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

int gl_font::textWidth(std::string_view text) const {
    float width = 0.f;
    for (const char c : text)
        width += advances_[static_cast<unsigned char>(c)];
    // Rounds the sum, not each glyph: three advances of 7.2 give 21.6, so 22.
    return static_cast<int>(width + 0.5f);
}

}  // namespace base_opengl

}  // namespace velmora
