#include "plot/shade.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace plot {
namespace {

struct Hsl {
    double h, s, l;  // h in [0, 6), s and l in [0, 1]
};

Hsl ToHsl(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hsl c{0, 0, (mx + mn) / 2};
    const double d = mx - mn;
    if (d <= 0) return c;
    c.s = d / (1 - std::abs(2 * c.l - 1));
    if (mx == r) c.h = std::fmod((g - b) / d + 6, 6);
    else if (mx == g) c.h = (b - r) / d + 2;
    else c.h = (r - g) / d + 4;
    return c;
}

void FromHsl(const Hsl& c, double rgb[3]) {
    const double chroma = (1 - std::abs(2 * c.l - 1)) * c.s;
    const double x = chroma * (1 - std::abs(std::fmod(c.h, 2) - 1));
    const double m = c.l - chroma / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(c.h)) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    rgb[0] = r + m;
    rgb[1] = g + m;
    rgb[2] = b + m;
}

}  // namespace

std::string Shade(std::string_view colour, std::size_t i, std::size_t n) {
    if (n <= 1 || colour.size() != 7 || colour.front() != '#') return std::string(colour);
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
        const char* first = colour.data() + 1 + 2 * c;
        const auto [end, ec] = std::from_chars(first, first + 2, rgb[c], 16);
        if (ec != std::errc() || end != first + 2) return std::string(colour);
    }
    Hsl hsl = ToHsl(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
    // Lightness over a band of 0.5 around the colour's own, kept within
    // 0 .. 0.8 so that the lightest shade still shows on white.
    constexpr double kBand = 0.5, kLightest = 0.8;
    const double low = std::clamp(hsl.l - kBand / 2, 0.0, kLightest - kBand);
    hsl.l = low + kBand * static_cast<double>(i) / static_cast<double>(n - 1);
    double out[3];
    FromHsl(hsl, out);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(std::clamp(out[0], 0.0, 1.0) * 255)),
                  static_cast<int>(std::lround(std::clamp(out[1], 0.0, 1.0) * 255)),
                  static_cast<int>(std::lround(std::clamp(out[2], 0.0, 1.0) * 255)));
    return text;
}

}  // namespace plot
