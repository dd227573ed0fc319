// Code page 437: the shared upper-casing and the translation to UTF-8 for screen and log.
#pragma once
#include <string>
#include <string_view>

namespace rv {

char upperCaseChar(char c);
std::string upperCase(const std::string& t);
std::string cp437ToUtf8(const std::string& t);             // bytes 128..255 translated, nothing else
void appendUtf8Of(std::string& out, unsigned char byte);   // one byte of t as cp437ToUtf8 gives it
void appendUtf8(std::string& out, std::string_view t);      // cp437ToUtf8(t) added to out

inline constexpr const char* kArrow = "\xAF";              // the progress-line mark, byte 175

}  // namespace rv
