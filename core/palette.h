#pragma once

#include <cstdint>

// The "Onyx Blue" look: dark charcoal surfaces, light text, a blue accent
// where the pointer or the keyboard is. Both windows paint from these.
struct Rgb
{
    std::uint8_t r, g, b;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

namespace OnyxBlue {

inline constexpr Rgb Window{0x2b, 0x2e, 0x34};
inline constexpr Rgb Text{0xe4, 0xe7, 0xec};

inline constexpr Rgb Panel{0x33, 0x37, 0x3e};
inline constexpr Rgb PanelBorder{0x47, 0x4c, 0x55};
inline constexpr Rgb PanelLight{0x50, 0x56, 0x5f};  // the bevel's top edge
inline constexpr Rgb PanelShadow{0x24, 0x27, 0x2c}; // the bevel's bottom edge

inline constexpr Rgb Title{0x7f, 0xb8, 0xf5};
inline constexpr Rgb TitleHover{0xa9, 0xd0, 0xfa};

inline constexpr Rgb Box{0x1f, 0x22, 0x27};
inline constexpr Rgb BoxText{0xf1, 0xf3, 0xf6};
inline constexpr Rgb BoxBorder{0x47, 0x4c, 0x55};
inline constexpr Rgb Selection{0x2f, 0x74, 0xc0};
inline constexpr Rgb SelectionText{0xff, 0xff, 0xff};

inline constexpr Rgb Button{0x3a, 0x3f, 0x47};
inline constexpr Rgb ButtonText{0xe4, 0xe7, 0xec};
inline constexpr Rgb ButtonBorder{0x51, 0x57, 0x5f};
inline constexpr Rgb ButtonHover{0x41, 0x53, 0x6a};
inline constexpr Rgb ButtonPressed{0x2f, 0x74, 0xc0};
inline constexpr Rgb ButtonPressedBorder{0x5a, 0xa2, 0xea};
inline constexpr Rgb ButtonPressedText{0xff, 0xff, 0xff};
inline constexpr Rgb Focus{0x3d, 0x8f, 0xe0};

} // namespace OnyxBlue
