// Builds small host directories for tests: a configuration record, player records and the
// other game files, written from the project's own record types.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hostfiles/messagerecord.h"
#include "hostfiles/userrecord.h"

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

struct HostFixture {
    ConfigRecord config;
    std::vector<UserRecord> users;           // record 0 first; userCount is set from its size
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

// Fills every byte of a record with random values (a fixed seed gives fixed bytes).
template <std::size_t N>
void fillRandom(std::array<std::uint8_t, N>& bytes, std::uint32_t seed) {
    std::mt19937 gen(seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
}

// Writes the fixture into dir (userCount in the configuration is the number of users less 1).
void writeHostDirectory(HostFixture fixture, const fs::path& dir);

std::vector<std::uint8_t> readFileBytes(const fs::path& file);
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
fs::path programPath(const std::string& relative);  // inside the build tree

// Splits a text into lines (LF or CR LF ends).
std::vector<std::string> splitLines(const std::string& text);

}  // namespace rv::test
