/*
 * Loads a game directory into memory and hands out its records by number. readSnapshot stores
 * bytes for every kind before it returns true, and recordCount and recordAt rely on that: their
 * at() throws for a kind that was never read. The pointers from recordAt point into the snapshot,
 * so they last only while its bytes stay unchanged.
 */
#include "snapshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "storage/filenames.h"
#include "frame/portable.h"

namespace rv {

bool readSnapshot(const std::string& directory, Snapshot& out, std::string& error) {
    out.directory = directory;
    const std::filesystem::path path = pathOf(directory);
    // A path ending in a separator has no file name: "games/day1/" takes its label from the parent
    // path, giving "day1".
    out.label = textOf((path.has_filename() ? path : path.parent_path()).filename());
    if (out.label.empty() || out.label == ".") out.label = directory;
    Storage storage;   // the real disk
    for (const GameFileKind& kind : gameFileKinds()) {
        int lookup = 0;
        const std::string found = findNameIgnoringCase(storage, directory, kind.fileName, lookup);
        if (found.empty()) {
            error = directory + ": " + kind.fileName + (lookup != 0 ? " cannot be read" : " is missing");
            return false;
        }
        std::ifstream in(path / found, std::ios::binary);
        std::vector<std::uint8_t> bytes;
        if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (!in.is_open() || in.bad()) {
            error = directory + ": " + found + " cannot be read";
            return false;
        }
        out.files[kind.id] = std::move(bytes);
    }
    return true;
}

std::size_t recordCount(const Snapshot& s, const GameFileKind& kind) {
    // Integer division drops an incomplete record at the end.
    const std::size_t whole = s.files.at(kind.id).size() / kind.recordSize;
    return kind.id == KindId::Config ? std::min<std::size_t>(whole, 1) : whole;
}

const std::uint8_t* recordAt(const Snapshot& s, const GameFileKind& kind, std::size_t k) {
    if (k >= recordCount(s, kind)) return nullptr;
    return s.files.at(kind.id).data() + k * kind.recordSize;
}

}  // namespace rv
