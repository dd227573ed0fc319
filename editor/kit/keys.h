// Keys as forms, menus and lists see them: the code page 437 characters 32 to 255 as
// themselves, the editing and function keys above that range.
#pragma once

namespace rv {

inline constexpr int kKeyNone = -1;        // nothing to act on (a resize, say)
inline constexpr int kKeyEnter = 0x100;
inline constexpr int kKeyEsc = 0x101;
inline constexpr int kKeyTab = 0x102;
inline constexpr int kKeyShiftTab = 0x103;
inline constexpr int kKeyUp = 0x104;
inline constexpr int kKeyDown = 0x105;
inline constexpr int kKeyLeft = 0x106;
inline constexpr int kKeyRight = 0x107;
inline constexpr int kKeyHome = 0x108;
inline constexpr int kKeyEnd = 0x109;
inline constexpr int kKeyPageUp = 0x10A;
inline constexpr int kKeyPageDown = 0x10B;
inline constexpr int kKeyBackspace = 0x10C;
inline constexpr int kKeyDelete = 0x10D;
inline constexpr int kKeyF2 = 0x10E;
inline constexpr int kKeyF10 = 0x10F;
inline constexpr int kKeyOther = 0x110;    // any key nothing here knows

inline bool isCharacterKey(int key) { return key >= 32 && key <= 255; }

}  // namespace rv
