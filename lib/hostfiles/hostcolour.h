// The game's own colour codes ("~a" and so on) carried inside message and journal texts.
#pragma once
#include <string>

namespace rv {

// The code text for foreground f (0..255; 128 and above blink) on background b (0..7).
std::string hostColour(int f, int b);
// The colour shown in front of the name of ship class c; empty for a class outside 0..19.
std::string classColour(int c);
// The text with every colour code ("~" and the character after it) removed.
std::string stripHostColours(const std::string& text);

}  // namespace rv
