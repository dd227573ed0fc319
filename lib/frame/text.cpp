// Text and number routines: widths, trimming, blanks, thousands separators, conversions.
#include "frame/text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>

namespace rv {

namespace {

// Caps the precision in formatReal and the decimals counted in insertThousands.
constexpr int kMaxDecimals = 24;

// Inserts "," before position p (1-based) and every third position to its left, while the
// character before it is a digit of the number; then drops as many leading blanks as commas
// were inserted, so a right-aligned text keeps its width. A "-" ends the number like a blank,
// so a negative number gets no comma after its sign.
std::string insertThousandsFrom(std::string t, long p) {
    long inserted = 0;
    // Going from right to left, an inserted comma never shifts the next position. "  1234567.50"
    // with p = 7 gets commas at 7 and 4, then loses its two leading blanks: "1,234,567.50". The
    // test p > 1 comes first, since short texts give a p of zero or less.
    while (p > 1 && t[p - 2] != ' ' && t[p - 2] != '-') {
        t.insert(static_cast<std::size_t>(p - 1), 1, ',');
        ++inserted;
        p -= 3;
    }
    // With fewer leading blanks than commas the text grows: "1234" becomes "1,234".
    for (long i = 0; i < inserted && !t.empty() && t.front() == ' '; ++i) t.erase(0, 1);
    return cutText(std::move(t));
}

}  // namespace

std::string cutText(std::string t) {
    if (t.size() > kMaxText) t.resize(kMaxText);
    return t;
}

std::string numberText(std::int32_t v, int width) {
    return padText(std::to_string(v), width, false);
}

std::string decimalText(std::int32_t v) { return trimLeft(numberText(v, 4)); }

std::string trimLeft(const std::string& t) {
    const auto first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
}

std::string trimRight(const std::string& t) {
    const auto last = t.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : t.substr(0, last + 1);
}

std::string trimBoth(const std::string& t) { return trimLeft(trimRight(t)); }

std::string removeBlanks(const std::string& t) {
    std::string out;
    std::copy_if(t.begin(), t.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

std::string repeatChar(int n, char c) {
    if (n <= 0) return {};
    return std::string(std::min<std::size_t>(static_cast<std::size_t>(n), kMaxText), c);
}

std::string padText(const std::string& t, int width, bool leftJustify) {
    // A text wider than the field is kept whole up to kMaxText, so columns shift but no digits are
    // lost to the width.
    if (width <= 0 || t.size() >= static_cast<std::size_t>(width)) return cutText(t);
    const std::string blanks(static_cast<std::size_t>(width) - t.size(), ' ');
    return cutText(leftJustify ? t + blanks : blanks + t);
}

std::string centreText(const std::string& t, int width) {
    if (width <= 0 || t.size() >= static_cast<std::size_t>(width)) return cutText(t);
    const std::size_t d = static_cast<std::size_t>(width) - t.size();
    // An odd blank goes to the right: "abc" in width 8 gets two before and three after.
    return cutText(std::string(d / 2, ' ') + t + std::string(d - d / 2, ' '));
}

std::string insertThousands(const std::string& t) {
    const long length = static_cast<long>(t.size());
    const auto dot = t.find('.');
    // Without a point the last three characters form the first group: "1234567" gives p = 5, the
    // comma before the "5".
    long p = length - 2;
    if (dot != std::string::npos) {
        const long after = std::min<long>(length - static_cast<long>(dot) - 1, kMaxDecimals);
        p = length - after - 3;
    }
    return insertThousandsFrom(t, p);
}

std::string formatReal(double x, int width, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // This first call only measures. The width is held at 0 or more because printf reads a
    // negative one as left-justify.
    const int needed = std::snprintf(nullptr, 0, "%*.*f", std::max(width, 0), decimals, x);
    if (needed <= 0) return {};
    // One byte more for the NUL that snprintf writes; the resize below drops it.
    std::string fixed(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(fixed.data(), fixed.size(), "%*.*f", std::max(width, 0), decimals, x);
    fixed.resize(static_cast<std::size_t>(needed));
    const long length = static_cast<long>(fixed.size());
    // The point takes one more place when there are decimals: "1234" and "1234.50" both give p =
    // 2.
    const long p = decimals == 0 ? length - 2 : length - decimals - 3;
    return insertThousandsFrom(std::move(fixed), p);
}

std::optional<std::int32_t> wholeNumber(const std::string& t) {
    // Inner blanks go too, so "1 000" reads as 1000.
    const std::string digits = removeBlanks(t);
    if (digits.empty()) return std::nullopt;
    const char* first = digits.data();
    const char* last = first + digits.size();
    // "+-5" keeps its plus and is therefore refused, not read as -5.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;  // from_chars takes no "+"
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Trailing characters and values beyond 32 bits give nothing, not a partial number.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// A text of "0" and an unreadable one look alike here; wholeNumber tells them apart.
std::int32_t textToNumber(const std::string& t) { return wholeNumber(t).value_or(0); }


}  // namespace rv
