// The moves of the highlight bar that the menu and the pick lists share.
#pragma once
#include "kit/keys.h"

namespace rv {

// Moves the bar for Up and Down (wrapping), Home or PgUp (first) and End or PgDn (last);
// false, `at` unchanged, for any other key.
inline bool moveListBar(int key, int count, int& at) {
    switch (key) {
    case kKeyUp: at = at == 1 ? count : at - 1; return true;
    case kKeyDown: at = at == count ? 1 : at + 1; return true;
    case kKeyHome:
    case kKeyPageUp: at = 1; return true;
    case kKeyEnd:
    case kKeyPageDown: at = count; return true;
    default: return false;
    }
}

}  // namespace rv
