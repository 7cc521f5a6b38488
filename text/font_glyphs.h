// Glyph bitmaps of a font face for display-list text, in glBitmap's layout.
//
// The face is matched with fontconfig; a face the system lacks ("Consolas" on Linux) falls
// back to the system's monospace font. FreeType renders the 256 codes of Windows code page
// 1252 as 1-bit bitmaps at `pixelHeight` pixels per em. Codes the code page leaves
// undefined, and characters the font lacks, get the font's missing-glyph box. No GL here.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace velmora {

// One character code: a 1-bit bitmap, most significant bit first, rows bottom-up, each row
// padded to `rowAlignment` bytes of the owning set (GL_UNPACK_ALIGNMENT while uploading).
struct fontGlyph {
    int width = 0;   // pixels
    int height = 0;  // pixels
    // Offset of the pen position from the bitmap's lower-left corner, right and up
    // positive: glBitmap's xorig and yorig.
    float xorig = 0.f;
    float yorig = 0.f;
    float advance = 0.f;  // pixels the pen moves right after the glyph
    std::vector<unsigned char> bits;
};

struct fontGlyphSet {
    std::string family;  // the family fontconfig chose
    std::string file;    // the font file it came from
    int rowAlignment = 1;
    std::array<fontGlyph, 256> glyphs;
};

// Unicode code point of a code page 1252 byte; 0 for the five codes the page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t codePage1252ToUnicode(unsigned char code);

// Renders the 256 glyphs of `face` (or of the monospace fallback) into `out`. False, with
// `out` untouched, when no font can be found or FreeType cannot load it.
bool renderFontGlyphs(const std::string& face, int pixelHeight, fontGlyphSet& out);

}  // namespace velmora
