// RAVUVADU.DAT: the race's home sector and corporation record, written once by the installer
// and read by the engine and the uninstaller.
#pragma once
#include <cstdint>
#include <string>

#include "storage/storage.h"

namespace rv {

inline constexpr const char* kHomeDataFileName = "RAVUVADU.DAT";

struct HomeData {
    std::int16_t homeSector = 0;
    std::int16_t raceCorpNumber = 0;
};

// The installer writes the file a line at a time, as it learns each value. Each call returns
// the I/O code of the file layer (0 when it worked).
struct HomeDataFile {
    FileHandle fd;
    std::string path;
};
int createHomeDataFile(Storage& storage, HomeDataFile& f, const std::string& fileName = kHomeDataFileName);
int writeHomeDataLine(Storage& storage, HomeDataFile& f, std::int32_t value);
int closeHomeDataFile(Storage& storage, HomeDataFile& f);

// The two lines of the file's text: each taken as a whole number (0 when missing or not a
// number), its low 16 bits kept.
HomeData parseHomeData(const std::string& text);

struct GameSession;

// Reads the file from the current directory (found without regard to case, like every module
// file). One that does not open is reported and fails with exit code 1; so does a home sector
// outside 1..sectorCount or a corporation outside 1..50, so that no later step writes a
// record at a number from a damaged file.
HomeData readHomeData(GameSession& game, const std::string& fileName = kHomeDataFileName);

// The corporation the file names, for a program that runs without it (the turn reset, the
// installer): 0 when there is no file, it cannot be read or its number is not one from 1 to
// 50. Nothing is reported.
std::int16_t homeDataCorporation(Storage& storage, const std::string& fileName = kHomeDataFileName);

}  // namespace rv
