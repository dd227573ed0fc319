/*
 * Turns the raw bytes of a game record into text lines by walking the layout table of its kind.
 * dumpRecord drives the rest: it keeps the first offset not yet shown, fills the gaps between
 * fields with hex, and leaves the wording of a named value to fieldValueText or, for the
 * explored-sector map, to sectorList. A caller gets the kind from dumpKindOf first and must pass a
 * buffer of at least that kind's record size, since no length comes with the bytes.
 */
#include "hostfiles/recorddump.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"

namespace rv {

namespace {

// The order in which twdump's usage and its message about an unknown file name the kinds.
constexpr KindId kNamedOrder[] = {KindId::User, KindId::Config, KindId::Sector,  KindId::Port,   KindId::Planet,
                                  KindId::Ship, KindId::Corp,   KindId::Message, KindId::Journal};

// The range names its last byte inclusively: first 84 with count 3 reads "unnamed 84-86: ", while
// a single byte reads "unnamed 84: ".
std::string unnamedLine(const std::uint8_t* bytes, std::size_t first, std::size_t count) {
    std::string where = std::to_string(first);
    if (count > 1) where += "-" + std::to_string(first + count - 1);
    return "unnamed " + where + ": " + hexBytes(bytes + first, count);
}

// Control characters would break the lines apart: they are shown as \xNN.
std::string shownText(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) {
        // A line feed (10) comes out as the four characters \x0A. Bytes from 128 up pass through
        // here and become UTF-8 in the conversion at the end.
        if (c < 32 || c == 127) {
            out += "\\x" + hexBytes(&c, 1);
        } else {
            out += static_cast<char>(c);
        }
    }
    return cp437ToUtf8(out);
}

std::string doubleText(double v) {
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale, so two unequal values do not print alike.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The sectors whose bits are set, most significant bit of the first byte being sector 1.
std::string sectorList(const std::uint8_t* map, std::size_t size) {
    // The number for byte 1, bit 0 is 1 * 8 + 0 + 1 = sector 9. The space stands before each
    // number because dumpRecord ends its label with a bare colon; an empty map adds nothing after
    // it.
    std::string out;
    for (std::size_t byte = 0; byte < size; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (map[byte] & (0x80 >> bit)) out += " " + std::to_string(byte * 8 + static_cast<std::size_t>(bit) + 1);
    return out;
}

}  // namespace

std::string hexBytes(const std::uint8_t* p, std::size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += ' ';
        out += digits[p[i] >> 4];
        out += digits[p[i] & 0x0F];
    }
    return out;
}

std::string fieldValueText(const FieldDef& f, const std::uint8_t* p) {
    switch (f.type) {
    case FieldType::Byte: return std::to_string(p[0]);
    case FieldType::Integer: return std::to_string(loadLE<std::int16_t>(p));
    case FieldType::Word: return std::to_string(loadLE<std::uint16_t>(p));
    case FieldType::LongInt: return std::to_string(loadLE<std::int32_t>(p));
    case FieldType::Double: return doubleText(loadLE<double>(p));
    case FieldType::String: return shownText(loadString(p, f.count));
    case FieldType::Bytes: return hexBytes(p, f.count);
    }
    return {};
}

// The stem drops the directories and the last extension, so "old/twuser.bak" is taken for TWUSER.
const GameFileKind* dumpKindOf(const std::string& path) {
    const std::string stem = upperCase(textOf(pathOf(path).stem()));
    for (const GameFileKind& k : gameFileKinds())
        if (stem == fileStem(k)) return &k;
    return nullptr;
}

std::string knownStems() {
    std::string out;
    for (KindId id : kNamedOrder) out += (out.empty() ? "" : ", ") + fileStem(gameFileKind(id));
    return out;
}

std::vector<std::string> dumpRecord(const GameFileKind& kind, const std::uint8_t* bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (const FieldDef& f : kind.fields) {
        // The subtraction is unsigned, so it relies on the layout's fields being in ascending
        // order without overlap.
        if (f.offset > at) lines.push_back(unnamedLine(bytes, at, f.offset - at));
        const std::uint8_t* p = bytes + f.offset;
        if (f.name == nullptr)
            lines.push_back(unnamedLine(bytes, f.offset, fieldWidth(f)));
        else if (std::strcmp(f.name, "exploredSectors") == 0)
            lines.push_back(std::string(f.name) + ":" + sectorList(p, f.count));
        else
            lines.push_back(std::string(f.name) + ": " + fieldValueText(f, p));
        at = f.offset + fieldWidth(f);
    }
    // Bytes after the last field are shown too, so that together the lines cover the whole record.
    if (at < kind.recordSize) lines.push_back(unnamedLine(bytes, at, kind.recordSize - at));
    return lines;
}

}  // namespace rv
