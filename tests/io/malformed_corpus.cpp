#include "malformed_corpus.h"

#include <algorithm>
#include <cstddef>
#include <random>

namespace velmora::malformed {

namespace {

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        out += text;
    return out;
}

std::string binaryGarbage() {
    std::mt19937 random(20261215);
    std::string bytes(1 << 16, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A face line of about 1 MB cycling over four vertices: a fan of 524289 triangles, half of
// them naming a vertex twice and all but two of the rest repeating (1, 2, 3) or (1, 3, 4).
std::string megabyteFaceLine() {
    return "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3 " + repeat("4 1 2 3 ", 131072) + "\n";
}

// A coordinate of 2^20 digits (it overflows to infinity) and a comment line of 1 MB.
std::string megabyteNumber() {
    return "o a\nv 1" + std::string(1 << 20, '0') + " 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n# " +
           std::string(1 << 20, 'x') + "\nv 1 1 0\nf 2 4 3\n";
}

// The line limit is 16 MiB: a line of zero bytes past it is skipped, the rest still read.
std::string zerosThenATriangle() {
    return std::string((16 << 20) + 1, '\0') + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

std::string millionObjects() {
    return repeat("o x\n", 1000000);
}

// One polygon with 300000 corners on a wavy circle, fanned into triangles around vertex 1.
std::string hugePolygon() {
    const std::size_t n = 300000;
    std::string text = "o polygon\n";
    for (std::size_t k = 0; k < n; ++k)
        text += "v " + std::to_string(k) + " " + std::to_string((k * k) % 1000) + " 0\n";
    text += "f";
    for (std::size_t k = 1; k <= n; ++k)
        text += " " + std::to_string(k);
    return text + "\n";
}

// 299999 triangles around vertex 1 listed so that ordering its one-ring pass by pass would
// find one face per pass at the far end of the list: (1, 2, 3) first, then the rest from the
// last face back. The passes are simulated in near-linear time; done literally they take
// minutes and the case runs into its timeout.
std::string fanAgainstTheRingPasses() {
    const std::size_t n = 300000;
    std::string text = "o fan\n";
    for (std::size_t k = 1; k <= n + 1; ++k)
        text += "v " + std::to_string(k) + " " + std::to_string((k * 7) % 13) + " 1\n";
    text += "f 1 2 3\n";
    for (std::size_t k = n; k >= 3; --k)
        text += "f 1 " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
    return text;
}

std::string patch(const std::string& degree, const std::string& weight) {
    std::string text = "START_OBJECT s\nlocation 0 0 0\ndegree " + degree +
                       "\nnum_ctrl_pts 4 4\nknots u 0 0 0 0 1 1 1 1 1\nknots v 0 0 0 0 1 1 1 1 1\n";
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            text += "point " + std::to_string(i) + " " + std::to_string(j) + " " +
                    std::to_string(i) + " " + std::to_string(j) + " " +
                    std::to_string((i * j) % 3) + " " + weight + "\n";
    return text + "END_OBJECT\n";
}

std::string crLineEndsPatch() {
    std::string text = patch("4 4", "1");
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// A surface placed at infinity, then a good one.
std::string infiniteLocationThenAPatch() {
    std::string far = patch("4 4", "1");
    far.replace(far.find("location 0 0 0"), 14, "location 1e999 0 0");
    return far + patch("4 4", "1");
}

std::string bomThenAPatch() {
    return "\xEF\xBB\xBF" + patch("4 4", "1");
}

std::string zerosThenAPatch() {
    return std::string((16 << 20) + 1, '\0') + "\n" + patch("4 4", "1");
}

// 10^4 surfaces: every tenth a valid bicubic patch, the others broken in turn (degree 0,
// zero weights, a block cut off before its points). Ten thousand valid patches would build
// 2.56 million vertices (about 4 GB in memory) per load, which is bulk, not hostility.
std::string tenThousandSurfaces() {
    const std::string valid = patch("4 4", "1");
    const std::string broken[3] = {patch("0 4", "1"), patch("4 4", "0"),
                                   "START_OBJECT cut\ndegree 4 4\nnum_ctrl_pts 4 4\n"};
    std::string text;
    for (int k = 0; k < 10000; ++k)
        text += k % 10 == 0 ? valid : broken[k % 3];
    return text;
}

struct generator {
    std::string_view name;
    std::string (*make)();
};

// Random bytes under every extension: no reader may take them for its format.
constexpr generator generators[] = {
    {"garbage.obj", binaryGarbage},
    {"garbage.ply", binaryGarbage},
    {"garbage.stl", binaryGarbage},
    {"garbage.off", binaryGarbage},
    {"long_face_line.obj", megabyteFaceLine},
    {"long_number.obj", megabyteNumber},
    {"zeros.obj", zerosThenATriangle},
    {"objects.obj", millionObjects},
    {"polygon.obj", hugePolygon},
    {"fan.obj", fanAgainstTheRingPasses},
    {"many.nurbs", tenThousandSurfaces},
    {"cr_line_ends.nurbs", crLineEndsPatch},
    {"far.nurbs", infiniteLocationThenAPatch},
    {"zeros.nurbs", zerosThenAPatch},
    {"bom.nurbs", bomThenAPatch},
};

}  // namespace

std::optional<std::string> generatedFile(std::string_view name) {
    for (const generator& g : generators)
        if (g.name == name)
            return g.make();
    return std::nullopt;
}

}  // namespace velmora::malformed
