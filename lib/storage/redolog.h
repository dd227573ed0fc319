// The redo log's record of a commit: the two directories of the run, and for every file it
// changes (named by its place and its name there) the bytes before and after each changed range,
// its size and mode before and after. Internal to the store.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rv {
class Disk;
}

namespace rv::stored {

enum class ChangeKind : std::uint8_t { Ranges = 1, Whole = 2, Delete = 3 };

struct Range {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

// Where a file of the log lies: the game directory or the working directory. The log names each
// file by its place and its name there, never by a full path, so that it means the files of the
// game it lies in and of that game's working directory, wherever they have been moved.
enum class Place : std::uint8_t { Game = 0, Working = 1 };

struct Change {
    ChangeKind kind = ChangeKind::Ranges;
    Place place = Place::Game;
    std::string name;                 // in its place
    std::string path;                 // where it is applied: its place's directory and its name
    std::uint64_t finalSize = 0;
    std::uint32_t mode = 0644;
    std::vector<Range> ranges;
    // The size and mode at the start, and what the ranges held then (for a whole file or a
    // deletion, the whole file): for undoing a commit that failed part way, and for telling
    // at a recovery that the file is as the cut run left it.
    bool existedBefore = false;
    std::uint64_t sizeBefore = 0;
    std::uint32_t modeBefore = 0644;
    std::vector<Range> before;
};

// What identifies a directory: its device and node, and its path when the log was written (for
// the reports only: the files are found by their place).
struct DirectoryIdentity {
    std::uint64_t device = 0, node = 0;
    std::string path;
    bool known = false;
    bool sameAs(const DirectoryIdentity& other) const {
        return known && other.known && device == other.device && node == other.node;
    }
};

// A whole redo log: the two directories of the run, then every change with its bytes before
// and after.
struct RedoLog {
    DirectoryIdentity game, working;
    std::vector<Change> changes;
};

// What identifies the directory now (its path as given); `known` false when it cannot be opened.
DirectoryIdentity identityOf(Disk& disk, const std::string& absoluteDirectory);
std::vector<std::uint8_t> encodeLog(const RedoLog& log);
// The whole log; false for a partial, damaged or foreign one.
bool decodeLog(const std::vector<std::uint8_t>& data, RedoLog& log);
// The name the log is written under before it is whole.
std::string logTemporaryName(const std::string& logPath);

}  // namespace rv::stored
