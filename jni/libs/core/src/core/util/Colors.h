#pragma once

#include <array>

namespace core::util {

/// Red, green, blue and alpha, each from 0 to 1.
using Color = std::array<float, 4>;

namespace colors {

inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color cyan{0, 1, 1, 1};
inline constexpr Color magenta{1, 0, 1, 1};
inline constexpr Color yellow{1, 1, 0, 1};

}  // namespace colors
}  // namespace core::util
