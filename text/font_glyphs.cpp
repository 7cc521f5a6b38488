/*
 * Turns a font family name into 256 one-bit glyph bitmaps, one for each byte value of code page
 * 1252. renderFontGlyphs gets a font file and face index from matchFont, opens them with FreeType,
 * then maps each byte to Unicode, rasterises it and has copyBottomUp reorder its rows. The glyphs
 * gather in a private set that is moved to the caller only at the end. FreeType handles and
 * patterns live for one call; the fontconfig session is shared by all calls.
 */
#include "text/font_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace velmora {

namespace {

// 0x80..0x9F of code page 1252; the rest of the page equals Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct fcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using fcPatternPtr = std::unique_ptr<FcPattern, fcPatternDeleter>;

struct ftLibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct ftFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// fontconfig's configuration, loaded on first use and released at process exit: FcInit alone
// leaves the parsed configuration behind, which the leak checker rightly reports. Nothing
// else in the process uses fontconfig, and every pattern is gone by then.
class fontconfigSession {
public:
    fontconfigSession() : ready_(FcInit() == FcTrue) {}
    ~fontconfigSession() {
        if (ready_)
            FcFini();
    }
    fontconfigSession(const fontconfigSession&) = delete;
    fontconfigSession& operator=(const fontconfigSession&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_;
};

// The function-local static makes the first call run FcInit and keeps its result: after a failure,
// later calls return false without trying again.
bool fontconfigReady() {
    static const fontconfigSession session;
    return session.ready();
}

// The requested family first, the generic monospace family as the weaker alternative, so
// that a missing face is replaced by a fixed-pitch one rather than the default sans.
bool matchFont(const std::string& face, std::string& family, std::string& file, int& index) {
    if (!fontconfigReady())
        return false;
    fcPatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // rules, the second fills in what the pattern still leaves open.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    fcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return false;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path)
        return false;
    // The string belongs to the match pattern, so it is copied here, before fcPatternPtr destroys
    // that pattern on return.
    file = reinterpret_cast<const char*>(path);
    FcChar8* name = nullptr;
    family = FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch && name
                 ? reinterpret_cast<const char*>(name)
                 : std::string();
    // A font collection holds several faces in one file; when the match carries no index, 0 picks
    // the first.
    index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return true;
}

// FreeType's mono bitmaps run top-down with their own pitch; glBitmap wants bottom-up rows.
void copyBottomUp(const FT_Bitmap& bitmap, int rowAlignment, fontGlyph& glyph) {
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    // Nine pixels need (9 + 7) / 8 = 2 bytes; with an alignment of 4 the stride becomes (2 + 3) /
    // 4 * 4 = 4, and the padding keeps the zeros from assign.
    const int rowBytes = (glyph.width + 7) / 8;
    const int stride = (rowBytes + rowAlignment - 1) / rowAlignment * rowAlignment;
    glyph.bits.assign(static_cast<std::size_t>(stride) * glyph.height, 0);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* src = bitmap.pitch >= 0
                                       ? bitmap.buffer + row * bitmap.pitch
                                       : bitmap.buffer + (glyph.height - 1 - row) * -bitmap.pitch;
        unsigned char* dst = glyph.bits.data() + (glyph.height - 1 - row) * stride;
        for (int b = 0; b < rowBytes; ++b)
            dst[b] = src[b];
    }
}

}  // namespace

// 0x80 reads entry 0 and gives 0x20AC, while 0x41 and 0xE9 come back unchanged. Code 0 also gives
// 0, so renderFontGlyphs draws the missing-glyph box for it too.
char32_t codePage1252ToUnicode(unsigned char code) {
    if (code >= 0x80 && code < 0xA0)
        return kHighControls[code - 0x80];
    return code;
}

bool renderFontGlyphs(const std::string& face, int pixelHeight, fontGlyphSet& out) {
    if (pixelHeight <= 0)
        return false;
    std::string family, file;
    int index = 0;
    if (!matchFont(face, family, file, index))
        return false;

    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return false;
    std::unique_ptr<FT_LibraryRec_, ftLibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), index, &rawFace) != 0)
        return false;
    // Declared after library and so destroyed before it: FT_Done_FreeType releases faces that are
    // still open, and FT_Done_Face must not run on one after that.
    std::unique_ptr<FT_FaceRec_, ftFaceDeleter> ftFace(rawFace);
    if (FT_Set_Pixel_Sizes(ftFace.get(), 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        return false;

    auto set = std::make_unique<fontGlyphSet>();
    set->family = family;
    set->file = file;
    set->rowAlignment = 1;
    for (int code = 0; code < 256; ++code) {
        const char32_t unicode = codePage1252ToUnicode(static_cast<unsigned char>(code));
        // Glyph index 0 is the missing-glyph box: undefined codes and absent characters.
        const FT_UInt glyphIndex = unicode ? FT_Get_Char_Index(ftFace.get(), unicode) : 0;
        fontGlyph& glyph = set->glyphs[code];
        // A code whose glyph fails to load keeps the defaults, with no bits, zero size and zero
        // advance; the remaining codes still render.
        if (FT_Load_Glyph(ftFace.get(), glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = ftFace->glyph;
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            continue;
        // Must precede yorig, which uses the height set here. bitmap_top counts rows from the
        // baseline up to the top, so 10 rows with a bitmap_top of 8 give yorig 2: two rows lie
        // below the baseline.
        copyBottomUp(slot->bitmap, set->rowAlignment, glyph);
        glyph.xorig = static_cast<float>(-slot->bitmap_left);
        glyph.yorig = static_cast<float>(glyph.height - slot->bitmap_top);
        // advance.x is in 1/64 pixel, so 640 moves the pen 10 pixels.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    }
    out = std::move(*set);
    return true;
}

}  // namespace velmora
