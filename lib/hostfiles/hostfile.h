// The game's data files: one open handle per file, records read and written whole by record
// number, and every I/O failure reported by CheckIO and ended with the file's exit code.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

enum class GameFile { User, Ship, Message, Planet, Corp, Port, Sector, Journal };

struct HostFile {
    const char* fileName;     // "TWUSER.DAT"
    std::size_t recordSize;
    int exitCode;             // the program's exit code when this file fails
    int fd = -1;
    std::string path;         // the full name it was opened under
};

HostFile& hostFile(GameFile which);

// The game directory: the settings' PathToTW normalised, fixed when the configuration is opened.
const std::string& gameDirectory();
void setGameDirectory(const std::string& pathToTW);
// The full name of a game file inside the game directory (found without regard to case).
std::string gamePath(const char* fileName);

// The I/O result codes of the error report, mapped from errno.
inline constexpr int kIoOk = 0;
inline constexpr int kIoReadPastEnd = 100;
inline constexpr int kIoWriteFailed = 101;
// An errno with no DOS code is carried as kIoUnmapped + errno, so that the report shows its
// own number with "Unknown." and never the message of a DOS code that shares the number.
inline constexpr int kIoUnmapped = 0x10000;
int ioCodeFromErrno(int err);
const char* ioMessage(int code);

// Prints the two-line error report for a non-zero code and returns true; false for 0.
bool CheckIO(int ioResult, const std::string& context);

// Opening and closing one file with its own report and exit code.
void openGameFile(GameFile which);
void closeGameFile(GameFile which);
void OpenUserFile();
void OpenShipFile();
void OpenMessageFile();
void OpenPlanetFile();
void OpenCorpFile();
void OpenPortFile();
void OpenSectorFile();
void OpenJournalFile();
void CloseUserFile();
void CloseShipFile();
void CloseMessageFile();
void ClosePlanetFile();
void CloseCorpFile();
void ClosePortFile();
void CloseSectorFile();
void CloseJournalFile();
void OpenHostFiles();
void CloseHostFiles();

// Record k of an open file, with the negative-number report of `operation` (e.g. "ReadUser").
void readGameRecord(GameFile which, const char* operation, std::int32_t k, std::uint8_t* dest);
void writeGameRecord(GameFile which, const char* operation, std::int32_t k, const std::uint8_t* src);
// The number of whole records in an open file.
std::int32_t gameRecordCount(GameFile which);

// Typed forms used by the record modules.
template <typename Record>
void readRecord(GameFile which, const char* operation, std::int32_t k, Record& r) {
    readGameRecord(which, operation, k, r.bytes.data());
}
template <typename Record>
void writeRecord(GameFile which, const char* operation, std::int32_t k, const Record& r) {
    writeGameRecord(which, operation, k, r.bytes.data());
}

// Pieces the message and journal modules need for their own contexts.
int seekAndRead(HostFile& file, std::int32_t k, std::uint8_t* dest);
int positionedWrite(HostFile& file, std::int64_t offset, const std::uint8_t* src, std::size_t size);
[[noreturn]] void reportNegativeRecord(const char* operation, std::int32_t k);

}  // namespace rv
