/*
 * Turns raw game bytes into text for HTML, JSON or a terminal; the HTML and JSON paths run
 * bulletinText before the UTF-8 conversion, so control bytes are replaced while a character is
 * still one byte.
 */
#include "pagetext.h"

#include "frame/cp437.h"
#include "frame/text.h"

namespace rv {

std::string htmlText(const std::string& gameText) {
    std::string out;
    for (char c : cp437ToUtf8(bulletinText(gameText))) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string jsonString(const std::string& gameText) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : cp437ToUtf8(bulletinText(gameText))) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '<' || c == '>' || c == '&' || u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string bulletinText(const std::string& gameText) {
    std::string out = gameText;
    for (char& c : out) {
        // Where plain char is signed, bytes from 128 up would compare as below 32 and turn into
        // '?'.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = '?';
    }
    return out;
}

std::string countText(std::int64_t v) { return insertThousands(std::to_string(v)); }

}  // namespace rv
