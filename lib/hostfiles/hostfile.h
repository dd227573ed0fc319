// The game's data files: one open handle per file, records read and written whole by record
// number, and every I/O failure reported by CheckIO and raised with the file's exit code.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hostfiles/recordkinds.h"
#include "storage/storage.h"

namespace rv {

struct GameSession;
struct RecordBlock;

enum class GameFile { User, Ship, Message, Planet, Corp, Port, Sector, Journal };
inline constexpr std::size_t kGameFileCount = 8;

struct HostFile {
    const char* fileName = "";   // "TWUSER.DAT"
    std::size_t recordSize = 1;
    int exitCode = 1;            // the program's exit code when this file fails
    FileHandle fd;
    std::string path;            // the full name it was opened under
    std::vector<RecordBlock*> scans;  // the blocks of the scans under way, which its writes reach
};

// The record kind of each of the session's files: every kind but the configuration, which is
// read and written on its own.
KindId kindOf(GameFile which);
// The eight files, closed, with their kinds' names, record sizes and exit codes.
std::array<HostFile, kGameFileCount> defaultHostFiles();

// The I/O result codes of the error report, mapped from errno.
inline constexpr int kIoOk = 0;
inline constexpr int kIoReadPastEnd = 100;
inline constexpr int kIoWriteFailed = 101;
// An errno with no DOS code is carried as kIoUnmapped + errno, so that the report shows its
// own number with "Unknown." and never the message of a DOS code that shares the number.
inline constexpr int kIoUnmapped = 0x10000;
int ioCodeFromErrno(int err);
const char* ioMessage(int code);

// Prints the two-line error report for a non-zero code and returns true; false for 0. The
// report is on the screen, and in the run log too when `toLog`.
bool CheckIO(int ioResult, const std::string& context, bool toLog = false);
// The report of CheckIO, then the failure with that exit code.
[[noreturn]] void failIO(int exitCode, int ioResult, const std::string& context);

// Opening and closing the files of a session, each with its own report and exit code.
void openGameFile(GameSession& game, GameFile which);
void closeGameFile(GameSession& game, GameFile which);
void OpenHostFiles(GameSession& game);
void CloseHostFiles(GameSession& game);

// Record k of an open file. A k that is negative, or at or past the end of the file, is
// refused with a report naming `operation` (e.g. "ReadUser") or the file: no write grows a
// file or leaves a hole in it.
void readGameRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k, std::uint8_t* dest);
void writeGameRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k,
                     const std::uint8_t* src);
// Records k on, as many whole ones as the file holds up to `count`, with one read; returns how
// many it read. Record k itself missing or unreadable is reported as readGameRecord reports it.
std::int32_t readGameRecords(GameSession& game, GameFile which, const char* operation, std::int32_t k,
                             std::int32_t count, std::uint8_t* dest);
// Bytes [from, from + size) of record k, all inside the record, into the same place of dest (a
// record's buffer), the rest of dest left as it is; a failure is reported as readGameRecord
// reports it. For passes that want a few fields of every record of a file the run's store
// serves from memory (servedFromMemory): a read of each record would copy all of it.
void readGameRecordPart(GameSession& game, GameFile which, const char* operation, std::int32_t k, std::size_t from,
                        std::size_t size, std::uint8_t* dest);
// Whether the file is read from the run's store, in memory, rather than from the disk.
bool servedFromMemory(const HostFile& file);
// The number of whole records in an open file (0 when it is not open).
std::int32_t gameRecordCount(Storage& storage, const HostFile& file);
std::int32_t gameRecordCount(GameSession& game, GameFile which);

// Typed forms used by the record modules.
template <typename Record>
void readRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k, Record& r) {
    readGameRecord(game, which, operation, k, r.bytes.data());
}
template <typename Record>
void writeRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k, const Record& r) {
    writeGameRecord(game, which, operation, k, r.bytes.data());
}

// Pieces the message and journal modules need for their own contexts.
int positionedWrite(Storage& storage, HostFile& file, std::int64_t offset, const std::uint8_t* src, std::size_t size);
[[noreturn]] void reportNegativeRecord(const char* operation, std::int32_t k);

}  // namespace rv
