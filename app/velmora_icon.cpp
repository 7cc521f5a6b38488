#include "app/velmora_icon.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

struct rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Paints `top` over `under` (straight alpha).
rgba over(rgba under, rgba top) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) {
        return rgba{};
    }
    const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return rgba{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The curvature colour ramp, t from 0 (blue) to 1 (red).
rgba ramp(float t) {
    constexpr float stops[5][3] = {{0.15F, 0.30F, 0.95F},
                                   {0.10F, 0.85F, 0.95F},
                                   {0.20F, 0.85F, 0.25F},
                                   {0.98F, 0.90F, 0.15F},
                                   {0.95F, 0.20F, 0.15F}};
    t = std::clamp(t, 0.0F, 1.0F) * 4.0F;
    const int i = std::min(3, static_cast<int>(t));
    const float f = t - static_cast<float>(i);
    return rgba{stops[i][0] + (stops[i + 1][0] - stops[i][0]) * f,
                stops[i][1] + (stops[i + 1][1] - stops[i][1]) * f,
                stops[i][2] + (stops[i + 1][2] - stops[i][2]) * f, 1.0F};
}

// Whether a sample at distance `d` lies on a stroke of half-width `half`; the supersampling
// smooths the edges.
float stroke(float d, float half) {
    return std::fabs(d) <= half ? 1.0F : 0.0F;
}

// Distance from p to segment ab.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax;
    const float vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0F, 1.0F);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// One sample at (u, v) in [0, 1]^2, v downwards; `pixel` is the size of a pixel in u units.
rgba sample(float u, float v, int size, bool small, float pixel) {
    rgba c;
    // The tile: a rounded square with a vertical slate gradient.
    const float margin = small ? 0.0F : 0.03F;
    const float radius = 0.2F;
    const float qx = std::max(std::fabs(u - 0.5F) - (0.5F - margin - radius), 0.0F);
    const float qy = std::max(std::fabs(v - 0.5F) - (0.5F - margin - radius), 0.0F);
    const bool onTile = std::hypot(qx, qy) <= radius;
    if (onTile) {
        c = rgba{0.12F + 0.06F * v, 0.16F + 0.08F * v, 0.24F + 0.10F * v, 1.0F};
    }
    // The sphere.
    const float cx = 0.5F;
    const float cy = small ? 0.5F : 0.47F;
    const float r = small ? 0.40F : 0.34F;
    const float x = (u - cx) / r;
    const float y = (v - cy) / r;
    const float rr = x * x + y * y;
    if (rr <= 1.0F) {
        const float z = std::sqrt(1.0F - rr);
        // Light from the upper left, in front.
        const float lambert = std::max(0.0F, -0.45F * x - 0.55F * y + 0.70F * z);
        const float shade = 0.35F + 0.65F * lambert;
        rgba s = ramp(0.5F + 0.5F * (0.8F * x - 0.6F * y) * 0.9F + 0.15F * z - 0.075F);
        s.r *= shade;
        s.g *= shade;
        s.b *= shade;
        c = over(c, s);
        const float rim = small ? 0.16F : 0.06F;
        if (std::sqrt(rr) > 1.0F - rim) {
            c = over(c, rgba{0, 0, 0, small ? 0.55F : 0.45F});
        }
        if (!small && size >= 32) {
            // Meridians (ellipses x^2/a^2 + y^2 = 1) and parallels (horizontal chords).
            const float half = std::max(1.0F * pixel, 0.008F) / r;
            float line = 0.0F;
            for (float a : {0.0F, 0.5F, 0.866F}) {
                float d = 0.0F;
                if (a == 0.0F) {
                    d = std::fabs(x);
                } else {
                    const float f = x * x / (a * a) + y * y - 1.0F;
                    const float g = 2.0F * std::hypot(x / (a * a), y);
                    d = std::fabs(f) / std::max(g, 1e-6F);
                }
                line = std::max(line, stroke(d, half));
            }
            for (float py : {-0.5F, 0.0F, 0.5F}) {
                line = std::max(line, stroke(y - py, half));
            }
            c = over(c, rgba{0.02F, 0.02F, 0.04F, 0.75F * line});
        }
    }
    if (!small && size >= 48 && onTile) {
        // The axes glyph: x red to the right, y green up, z blue towards the corner.
        const float ox = 0.16F;
        const float oy = 0.84F;
        const float half = std::max(1.2F * pixel, 0.014F);
        const struct {
            float dx, dy;
            rgba colour;
        } axes[] = {{0.18F, 0.0F, {0.95F, 0.15F, 0.15F, 1}},
                    {0.0F, -0.18F, {0.20F, 0.90F, 0.20F, 1}},
                    {-0.09F, 0.09F, {0.25F, 0.45F, 1.0F, 1}}};
        for (const auto& ax : axes) {
            const float d = segmentDistance(u, v, ox, oy, ox + ax.dx, oy + ax.dy);
            rgba k = ax.colour;
            k.a = stroke(d, half);
            c = over(c, k);
        }
    }
    return c;
}

}  // namespace

std::vector<std::uint8_t> drawVelmoraIcon(int size, bool small) {
    std::vector<std::uint8_t> pixels;
    if (size <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(size) * size * 4);
    // Large images need fewer samples per pixel for the same smoothness; this keeps drawing
    // every image at start-up quick.
    const int kSamples = size >= 96 ? 2 : 4;
    const float step = 1.0F / static_cast<float>(kSamples);
    const float pixel = 1.0F / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Average in premultiplied form, so transparent samples add no colour.
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5F) * step) * pixel;
                    const float v =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5F) * step) * pixel;
                    const rgba s = sample(u, v, size, small, pixel);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            }
            const float n = static_cast<float>(kSamples * kSamples);
            const std::size_t at = (static_cast<std::size_t>(py) * size + px) * 4;
            const auto byte = [](float f) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0F, 1.0F) * 255.0F));
            };
            pixels[at + 0] = byte(a > 0 ? r / a : 0);
            pixels[at + 1] = byte(a > 0 ? g / a : 0);
            pixels[at + 2] = byte(a > 0 ? b / a : 0);
            pixels[at + 3] = byte(a / n);
        }
    }
    return pixels;
}

}  // namespace velmora
