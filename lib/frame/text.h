// Text and number routines that every console line, log line and notice is built from.
// Texts are code page 437 byte strings of at most 255 characters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rv {

inline constexpr std::size_t kMaxText = 255;

std::string cutText(std::string t);                       // cut at 255 characters
std::string numberText(std::int32_t v, int width);         // right-aligned, never cut
std::string decimalText(std::int32_t v);                   // trimLeft(numberText(v, 4))
std::string trimLeft(const std::string& t);
std::string trimRight(const std::string& t);
std::string trimBoth(const std::string& t);
std::string removeBlanks(const std::string& t);
std::string repeatChar(int n, char c);
std::string padText(const std::string& t, int width, bool leftJustify);
std::string centreText(const std::string& t, int width);
std::string insertThousands(const std::string& t);
std::string formatReal(double x, int width, int decimals);
// The blanks removed, a signed 32-bit decimal number (a "+" allowed); nothing when the rest is
// empty or anything else.
std::optional<std::int32_t> wholeNumber(const std::string& t);
std::int32_t textToNumber(const std::string& t);   // wholeNumber, 0 for nothing

}  // namespace rv
