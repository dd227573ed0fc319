// The kit's colours.
#pragma once
#include "kit/screen.h"

namespace rv {

// Combines each foreground and background into one attribute byte for the windows.
inline constexpr Attr kListFrame = colour(White, Blue);
inline constexpr Attr kListEntry = colour(White, Blue);
// The byte is 0xB0; its top bit means blinking on cyan until setBrightBackgrounds(true).
inline constexpr Attr kListBar = colour(Black, LightCyan);     // a bright background
inline constexpr Attr kListTitle = colour(Yellow, Blue);
inline constexpr Attr kMessage = colour(White, Magenta);
inline constexpr Attr kErrorMessage = colour(Yellow, Red);
inline constexpr Attr kField = colour(Black, Cyan);
inline constexpr Attr kActiveField = colour(White, Red);

}  // namespace rv
