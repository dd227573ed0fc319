// A game record is its exact bytes. Its fields are described once, in a layout table of
// (name, offset, type) entries checked against the record size at compile time, and reached
// through named accessors that read and write little-endian values at those offsets. A
// read-change-write never touches a byte that the field does not own. An unnamed field that a
// program sets is reached by its offset as its name (unnamed113); a run of bytes reads and
// writes as an array of its length, so `setUnnamed121({})` clears it.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace rv {

enum class FieldType : std::uint8_t { Byte, Integer, Word, LongInt, Double, String, Bytes };

struct FieldDef {
    const char* name;      // nullptr for an unnamed run of bytes
    std::size_t offset;
    FieldType type;
    std::size_t count = 0; // String: room for characters (string[N]); Bytes: number of bytes
};

constexpr std::size_t fieldWidth(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Byte: return 1;
    case FieldType::Integer:
    case FieldType::Word: return 2;
    case FieldType::LongInt: return 4;
    case FieldType::Double: return 8;
    case FieldType::String: return f.count + 1;
    case FieldType::Bytes: return f.count;
    }
    return 0;
}

// True when the fields lie in ascending order, do not overlap and end within the record.
template <std::size_t N>
constexpr bool layoutFits(const FieldDef (&fields)[N], std::size_t recordSize) {
    std::size_t end = 0;
    for (const FieldDef& f : fields) {
        if (f.offset < end || fieldWidth(f) == 0) return false;
        end = f.offset + fieldWidth(f);
    }
    return end <= recordSize;
}

template <FieldType T> struct FieldValueType;
template <> struct FieldValueType<FieldType::Byte> { using type = std::uint8_t; };
template <> struct FieldValueType<FieldType::Integer> { using type = std::int16_t; };
template <> struct FieldValueType<FieldType::Word> { using type = std::uint16_t; };
template <> struct FieldValueType<FieldType::LongInt> { using type = std::int32_t; };
template <> struct FieldValueType<FieldType::Double> { using type = double; };
template <> struct FieldValueType<FieldType::String> { using type = std::string; };

// A field's value: a number, a string, or for a run of bytes an array of its count.
template <const FieldDef& F, FieldType T = F.type>
struct FieldValueOf {
    using type = typename FieldValueType<T>::type;
};
template <const FieldDef& F>
struct FieldValueOf<F, FieldType::Bytes> {
    using type = std::array<std::uint8_t, F.count>;
};
template <const FieldDef& F>
using FieldValue = typename FieldValueOf<F>::type;

// Little-endian loads and stores through memcpy, never through a cast pointer.
static_assert(std::endian::native == std::endian::little, "the game files are little-endian");
template <typename T>
T loadLE(const std::uint8_t* p) {
    static_assert(std::is_arithmetic_v<T>);
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <typename T>
void storeLE(std::uint8_t* p, T v) {
    static_assert(std::is_arithmetic_v<T>);
    std::memcpy(p, &v, sizeof(T));
}

// A string[N]: the length byte (taken as at most N) and that many characters.
inline std::string loadString(const std::uint8_t* p, std::size_t room) {
    std::size_t len = std::min<std::size_t>(p[0], room);
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}

// Writes the length byte and the characters; the characters past the new length stay.
inline void storeString(std::uint8_t* p, std::size_t room, const std::string& text) {
    std::size_t len = std::min(text.size(), room);
    p[0] = static_cast<std::uint8_t>(len);
    text.copy(reinterpret_cast<char*>(p + 1), len);
}

template <const FieldDef& F, std::size_t N>
FieldValue<F> readField(const std::array<std::uint8_t, N>& bytes) {
    static_assert(F.offset + fieldWidth(F) <= N, "field beyond the record");
    if constexpr (F.type == FieldType::String) {
        return loadString(bytes.data() + F.offset, F.count);
    } else if constexpr (F.type == FieldType::Bytes) {
        FieldValue<F> v;
        std::memcpy(v.data(), bytes.data() + F.offset, F.count);
        return v;
    } else {
        return loadLE<FieldValue<F>>(bytes.data() + F.offset);
    }
}

template <const FieldDef& F, std::size_t N>
void writeField(std::array<std::uint8_t, N>& bytes, const FieldValue<F>& v) {
    static_assert(F.offset + fieldWidth(F) <= N, "field beyond the record");
    if constexpr (F.type == FieldType::String)
        storeString(bytes.data() + F.offset, F.count, v);
    else if constexpr (F.type == FieldType::Bytes)
        std::memcpy(bytes.data() + F.offset, v.data(), F.count);
    else
        storeLE<FieldValue<F>>(bytes.data() + F.offset, v);
}

// Sets bytes [first, last] of a record to zero.
template <std::size_t N>
void zeroBytes(std::array<std::uint8_t, N>& bytes, std::size_t first, std::size_t last) {
    std::fill(bytes.begin() + first, bytes.begin() + last + 1, std::uint8_t{0});
}

}  // namespace rv

// Declares the getter `name()` and the setter `setter(value)` of the field `Layout::name`.
#define RV_FIELD(Layout, name, setter)                                                   \
    ::rv::FieldValue<Layout::name> name() const { return ::rv::readField<Layout::name>(bytes); } \
    void setter(const ::rv::FieldValue<Layout::name>& v) { ::rv::writeField<Layout::name>(bytes, v); }
