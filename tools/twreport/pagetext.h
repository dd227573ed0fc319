// Game texts made safe for the page and the bulletin: a name in the game files may hold any
// byte (an alias "<b>" or one with an escape character), and none of it may become markup,
// script or a terminal sequence.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

// Code page 437 text as UTF-8 with & < > " ' written as character references.
std::string htmlText(const std::string& gameText);
// A JSON string literal (quotes included) of the UTF-8 form, with < > & written as \u escapes
// so that it can stand inside a script element.
std::string jsonString(const std::string& gameText);
// Code page 437 text with every control byte (below 32, and 127) shown as "?".
std::string bulletinText(const std::string& gameText);
// A whole number with thousands separators.
std::string countText(std::int64_t v);

}  // namespace rv
