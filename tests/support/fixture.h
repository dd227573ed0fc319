// Builds small host directories for tests: a configuration record and the records of every
// game file, written from the project's own record types.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "storage/memorydisk.h"

namespace rv::test {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed when it goes.
struct TempDir {
    fs::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Each vector holds a file's records, record 0 first. A file whose vector is given sets its
// count in the configuration (userCount, sectorCount, portCount, planetCount, shipCount: the
// size less 1); a corporation file is padded with empty records to records 0 to 50. A file
// whose vector is empty is written as zero bytes with the record count below.
struct HostFixture {
    ConfigRecord config;
    std::vector<UserRecord> users;
    std::vector<SectorRecord> sectors;
    std::vector<PortRecord> ports;
    std::vector<PlanetRecord> planets;
    std::vector<ShipRecord> ships;
    std::vector<CorpRecord> corps;
    std::vector<MessageRecord> messages;
    std::vector<JournalRecord> journal;
    // Record counts of the files written as zero bytes (record 0 included).
    std::map<std::string, std::size_t> recordCounts{
        {"TWSHIP.DAT", 1}, {"TWPLAN.DAT", 1}, {"TWSECT.DAT", 1}, {"TWPORT.DAT", 1},
        {"TWCORP.DAT", 51}, {"TWSMF.DAT", 1}, {"TWOPENG.DAT", 0}};
    std::vector<std::string> omit;           // game files not to write at all
    bool lowerCaseNames = false;             // write twuser.dat etc., as under a DOS emulator
};

// A configuration record with the given counts and days and random bytes elsewhere.
ConfigRecord makeConfig(std::int16_t currentDay, std::int16_t startDay = 100, std::uint16_t sectorCount = 10,
                        std::uint16_t deathDelayDays = 2);
// A player record in use, with random bytes in every field not given.
UserRecord makePlayer(const std::string& realName, const std::string& alias, std::int16_t lastOnDay,
                      std::int16_t turnsLeft = 0, std::uint32_t seed = 1);

// A sector with the given warps (up to six, in slots 1 on), names and port, no defences,
// and random bytes in its unnamed runs.
SectorRecord makeSector(const std::vector<std::int16_t>& warps, const std::string& nebula = "",
                        const std::string& beacon = "", std::int16_t portNumber = 0, std::uint32_t seed = 1);
// Deployed defences of a sector.
struct SectorDefences {
    std::int32_t fighters = 0;
    std::int16_t fightersOwner = 0;
    std::uint8_t armidMines = 0;
    std::uint8_t limpetMines = 0;
    std::int16_t minesOwner = 0;
    std::uint8_t fighterMode = 0;
};
void setDefences(SectorRecord& s, const SectorDefences& d);
// Puts `to` into the first empty warp slot of s (nothing when all six are taken).
void addWarp(SectorRecord& s, std::int16_t to);
// Sectors 0..count, all empty, joined in the given two-way pairs.
std::vector<SectorRecord> makeUniverse(std::size_t count,
                                       const std::vector<std::pair<std::int16_t, std::int16_t>>& links);

// A standing (or destroyed) port, random bytes elsewhere.
PortRecord makePort(const std::string& name, bool standing = true, std::uint32_t seed = 1);
// A planet in use in the sector, of class M, with nothing on it, random bytes in its unnamed runs.
PlanetRecord makePlanet(const std::string& name, const std::string& creatorName, std::int16_t sector,
                        std::int16_t ownerId, std::uint32_t seed = 1);
// A ship in use in the sector, filled to the maxima of its class, random bytes in its unnamed
// bytes (shipClass may be any byte, a damaged one included).
ShipRecord makeShip(const std::string& name, std::uint8_t shipClass, std::int16_t sector, std::int16_t ownerId,
                    std::uint32_t seed = 1);
// A corporation (in use when both names are given), random bytes in its unnamed LongInts.
CorpRecord makeCorp(const std::string& name, const std::string& ceoName, std::uint32_t seed = 1);
// Fixed stamps, so expected records can be written out.
inline constexpr const char* kFixtureTime = "09:05:00 PM";
inline constexpr const char* kFixtureDate = "07/04/96";
MessageRecord makeMessage(std::int16_t toUser, std::int16_t fromUser, const std::string& text);
JournalRecord makeJournalEntry(const std::string& text);

// The records of a file of fixed-size records (a torn tail is left out).
template <typename Record>
std::vector<Record> readRecords(const fs::path& file);

// Fills every byte of a record with random values (a fixed seed gives fixed bytes).
template <std::size_t N>
void fillRandom(std::array<std::uint8_t, N>& bytes, std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
}

// Writes the fixture into dir (userCount in the configuration is the number of users less 1).
void writeHostDirectory(HostFixture fixture, const fs::path& dir);
// The same into a directory of the in-memory disk, for tests of the file layers' logic.
void writeHostFiles(HostFixture fixture, MemoryDisk& disk, const std::string& dir);

// A game directory on the in-memory disk, with the test's look at its files by name. A session
// runs on it when its storage's disk is this one (declare the game before the session, so that
// the disk outlives the session's files).
struct MemoryGame {
    static constexpr const char* kDirectory = "/game";
    MemoryDisk disk;
    MemoryGame() { disk.makeDirectory(kDirectory); }
    std::string path(const std::string& name) const;   // the file's full name
    std::string text(const std::string& name) const { return disk.bytesOf(path(name)); }
    std::vector<std::uint8_t> bytes(const std::string& name) const;
    std::size_t size(const std::string& name) const;   // a failure of the test when it is missing
    void put(const std::string& name, const std::string& bytes);
    void remove(const std::string& name);
    void write(HostFixture fixture) { writeHostFiles(std::move(fixture), disk, kDirectory); }
    template <typename Record>
    std::vector<Record> records(const std::string& name) const;   // a torn tail left out
};

std::vector<std::uint8_t> readFileBytes(const fs::path& file);
// The bytes of each of the nine game files in a directory, by name (empty for one missing).
std::map<std::string, std::vector<std::uint8_t>> gameFileBytes(const fs::path& dir);
std::string readFileText(const fs::path& file);
void writeFileText(const fs::path& file, const std::string& text);

// Record k of a file of fixed-size records, as bytes.
std::vector<std::uint8_t> fileRecord(const fs::path& file, std::size_t recordSize, std::size_t k);

// Runs a built program in dir with the environment settings given, output and errors taken
// into one text.
struct RunResult {
    int exitCode = -1;
    std::string output;
};
RunResult runProgram(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args = {},
                     const std::map<std::string, std::string>& env = {});
// A program of the build tree by its path there without the executable suffix ("tools/twdump").
fs::path programPath(const std::string& relative);

// The same with standard output and standard error kept apart.
struct SplitRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
SplitRun runProgramSplit(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args = {},
                         const std::map<std::string, std::string>& env = {});

template <typename Record>
std::vector<Record> recordsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<Record> records(bytes.size() / Record::size);
    for (std::size_t k = 0; k < records.size(); ++k)
        std::copy_n(bytes.begin() + static_cast<long>(k * Record::size), Record::size, records[k].bytes.begin());
    return records;
}

template <typename Record>
std::vector<Record> readRecords(const fs::path& file) {
    return recordsOf<Record>(readFileBytes(file));
}

template <typename Record>
std::vector<Record> MemoryGame::records(const std::string& name) const {
    return recordsOf<Record>(bytes(name));
}

// Splits a text into lines (LF or CR LF ends).
std::vector<std::string> splitLines(const std::string& text);
// The text with each elapsed time, the one figure that differs from run to run (coloured in the
// log), as "Elapsed Time: *".
std::string maskElapsedTime(const std::string& text);

// True when the directory lists an entry under exactly this name (also where names are
// looked up without regard to case, as on Windows).
bool holdsName(const fs::path& dir, const std::string& name);
// Renames a file to the same name in another case, through a second name: a file system that
// ignores case may take the change of case alone for no change at all.
void renameChangingCase(const fs::path& from, const fs::path& to);

}  // namespace rv::test
