/*
 * Turns a redo log into one run of bytes and back. The layout is an opening mark, the identities
 * of the game and working directories, the changes, and a trailer with the body's length, its
 * checksum and an end mark. encodeLog and decodeLog must walk the fields in the same order and
 * widths, as nothing in the bytes names them. decodeLog checks marks, length and sum before it
 * reads a field, so a log cut off part way is refused whole; recovery relies on this to tell a
 * finished log from one still being written.
 */
#include "storage/redolog.h"

#include <cstring>
#include <filesystem>

#include "storage/disk.h"

namespace rv::stored {

namespace {

namespace fs = std::filesystem;

constexpr char kLogMagic[] = "RAVUVADU REDO 2\n";   // 16 bytes
// sizeof counts the literal's closing zero, which is not written to the log, hence the 1 taken off
// here and for the end mark.
constexpr std::size_t kMagicSize = sizeof(kLogMagic) - 1;
constexpr char kLogEnd[] = "REDO END";               // 8 bytes
constexpr std::size_t kEndSize = sizeof(kLogEnd) - 1;

// Hashes the first `size` bytes, which must all be in data; the product wraps at 64 bits by
// design. Changing either constant makes decodeLog refuse logs already on the disk.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
    return h;
}

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zeros.
// Reader::get puts it together the same way.
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads forward through [at, end) of bytes it only refers to, so they must outlive it. A read that
// doesn't fit clears `ok`, which is never set again, and leaves `at` in place. Later, smaller
// reads may still succeed, so a caller must look at `ok` before trusting what it got.
struct Reader {
    const std::vector<std::uint8_t>& data;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ok = true;
    std::uint64_t get(int bytes) {
        if (end - at < static_cast<std::size_t>(bytes)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
        at += static_cast<std::size_t>(bytes);
        return v;
    }
    std::vector<std::uint8_t> take(std::uint64_t n) {
        // Compared by subtraction, as at + n could wrap for a huge n; `at` never passes `end`, so
        // end - at cannot. Checking first also keeps a false length from asking for that much
        // memory.
        if (end - at < n) {
            ok = false;
            return {};
        }
        std::vector<std::uint8_t> v(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        at += static_cast<std::size_t>(n);
        return v;
    }
};



void putBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
    put64(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Text has a 4-byte length and the bytes of a range an 8-byte one; takeText and takeRanges expect
// just these widths.
void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    put32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void putRanges(std::vector<std::uint8_t>& out, const std::vector<Range>& ranges) {
    put32(out, static_cast<std::uint32_t>(ranges.size()));
    for (const Range& r : ranges) {
        put64(out, r.offset);
        putBytes(out, r.bytes);
    }
}

std::string takeText(Reader& r) {
    // If the length itself can't be read, get gives 0 and the text comes out empty, with r.ok left
    // false for the caller to see.
    const std::vector<std::uint8_t> text = r.take(r.get(4));
    return {text.begin(), text.end()};
}

std::vector<Range> takeRanges(Reader& r) {
    std::vector<Range> ranges;
    const std::uint64_t count = r.get(4);
    // The count comes from the data, so no room is reserved by it, and the loop ends at the first
    // read that fails. The last range may then be incomplete; decodeLog turns the log down through
    // r.ok.
    for (std::uint64_t k = 0; k < count && r.ok; ++k) {
        Range range;
        range.offset = r.get(8);
        range.bytes = r.take(r.get(8));
        ranges.push_back(std::move(range));
    }
    return ranges;
}

// A name a log may hold: one file of its place, or a path below the working directory.
bool plainName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path p(name);
    // Recovery joins the name to a directory, and a rooted name would replace that directory
    // instead of going below it. The root name is tested apart because on Windows "C:a" has one
    // without being absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole parts, so "../a" and "a/../b" are refused while "a..b" passes.
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// The path is filled in even when the disk can't identify the directory; `known` tells whether
// device and node mean anything.
DirectoryIdentity identityOf(Disk& disk, const std::string& absoluteDirectory) {
    DirectoryIdentity id;
    id.path = absoluteDirectory;
    id.known = disk.identity(absoluteDirectory, id.device, id.node);
    return id;
}

std::vector<std::uint8_t> encodeLog(const RedoLog& log) {
    std::vector<std::uint8_t> out(kLogMagic, kLogMagic + kMagicSize);
    for (const DirectoryIdentity* d : {&log.game, &log.working}) {
        put64(out, d->device);
        put64(out, d->node);
        putText(out, d->path);
    }
    put32(out, static_cast<std::uint32_t>(log.changes.size()));
    for (const Change& c : log.changes) {
        out.push_back(static_cast<std::uint8_t>(c.kind));
        out.push_back(static_cast<std::uint8_t>(c.place));
        putText(out, c.name);
        out.push_back(c.existedBefore ? 1 : 0);
        put64(out, c.sizeBefore);
        put64(out, c.finalSize);
        put32(out, c.modeBefore);
        put32(out, c.mode);
        putRanges(out, c.ranges);
        putRanges(out, c.before);
    }
    // Taken before the trailer is added: the length covers the opening mark and all fields, and
    // the sum below covers the same bytes, not the length just appended.
    const std::size_t body = out.size();
    put64(out, body);
    put64(out, fnv1a(out, body));
    out.insert(out.end(), kLogEnd, kLogEnd + kEndSize);
    return out;
}

// The whole log; false for a partial, damaged or foreign one.
bool decodeLog(const std::vector<std::uint8_t>& data, RedoLog& log) {
    // Two 8-byte numbers and the 8-byte end mark: 24 bytes.
    const std::size_t trailer = 16 + kEndSize;
    // At least 16 + 4 + 24 = 44 bytes, so none of the subtractions from data.size() below can
    // wrap.
    if (data.size() < kMagicSize + 4 + trailer) return false;
    if (std::memcmp(data.data(), kLogMagic, kMagicSize) != 0) return false;
    if (std::memcmp(data.data() + data.size() - kEndSize, kLogEnd, kEndSize) != 0) return false;
    Reader tail{data, data.size() - trailer, data.size() - kEndSize};
    const std::uint64_t body = tail.get(8);
    const std::uint64_t sum = tail.get(8);
    // The length is compared first, and only when it matches is it used as the hash's bound, so a
    // false length never leads past the data.
    if (body != data.size() - trailer || sum != fnv1a(data, body)) return false;
    Reader r{data, kMagicSize, body};
    for (DirectoryIdentity* d : {&log.game, &log.working}) {
        d->device = r.get(8);
        d->node = r.get(8);
        d->path = takeText(r);
        d->known = true;
    }
    const std::uint64_t count = r.get(4);
    for (std::uint64_t i = 0; i < count && r.ok; ++i) {
        Change c;
        c.kind = static_cast<ChangeKind>(r.get(1));
        c.place = static_cast<Place>(r.get(1));
        c.name = takeText(r);
        c.existedBefore = r.get(1) != 0;
        c.sizeBefore = r.get(8);
        c.finalSize = r.get(8);
        c.modeBefore = static_cast<std::uint32_t>(r.get(4));
        c.mode = static_cast<std::uint32_t>(r.get(4));
        c.ranges = takeRanges(r);
        c.before = takeRanges(r);
        // The casts above accept any byte, so kind and place are checked here before the change is
        // kept. A refusal may leave earlier changes in `log`, which then must not be used.
        if (c.kind != ChangeKind::Ranges && c.kind != ChangeKind::Whole && c.kind != ChangeKind::Delete) return false;
        if (c.place != Place::Game && c.place != Place::Working) return false;
        if (!plainName(c.name)) return false;
        log.changes.push_back(std::move(c));
    }
    // The fields must end exactly where the body does; bytes left over mean the log was not laid
    // out as encodeLog does it.
    return r.ok && r.at == body;
}

// Added to the full path, so the temporary log lies in the same directory as the final one.
// Recovery looks under this name before the final one.
std::string logTemporaryName(const std::string& logPath) { return logPath + ".RVNEW"; }


}  // namespace rv::stored
