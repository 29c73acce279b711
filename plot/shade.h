// Shades of one colour for the curves of one equation at several parameter
// values: the first value darkest, the last lightest, all clearly apart and
// still of the equation's hue.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plot {

// The i-th of n shades of colour ("#rrggbb"): colour itself for n <= 1,
// else its hue and saturation at lightnesses spread evenly over a band of
// 0.5 around its own, within 0 .. 0.8 (black: greys from #000000 to
// #808080). A colour that is not "#rrggbb" is returned as it is.
std::string Shade(std::string_view colour, std::size_t i, std::size_t n);

}  // namespace plot
