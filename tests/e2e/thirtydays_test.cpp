// Thirty game days of the largest universe the game's files hold and the installer accepts,
// played by the real programs and compared with the digests recorded in thirtydays.digests:
// the SHA-256 of every file in the game directory, of each program's screen and of the run
// log (elapsed times masked), after the installation, after every day and after the removal.
// RAVUVADU.DAY, which a day whose aliens all die or sit out leaves, is checked on its own: it
// names the day just played.
// Before each day human players send the race messages and, every third day, the race's
// limpets turn up on a few ships, so that the days delete messages and hunt. A change that
// makes the programs faster must leave every digest as it is.
//
// RV_UPDATE_GOLDEN=1 writes the digests anew from the run instead of comparing them. On a
// mismatch the run's own digests are left in <build>/tests/e2e/thirtydays-actual.digests.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "hostfiles/messagerecord.h"
#include "hostfiles/ownercode.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "moduledata/playedday.h"
#include "race/raceplayers.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/sha256.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr int kDays = 30;

fs::path digestFile() { return fs::path(__FILE__).parent_path() / "thirtydays.digests"; }

struct GameRun {
    fs::path dir;
    std::vector<std::string> lines;  // "<step> <what> <sha-256>"

    void note(const std::string& step, const std::string& what, const std::string& bytes) {
        lines.push_back(step + " " + what + " " + test::sha256Hex(bytes));
    }

    // Every file of the game directory (RAVUVADU.LOG with its elapsed times masked), by name,
    // but RAVUVADU.DAY.
    void noteFiles(const std::string& step) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename() != kPlayedDayFileName)
                files[entry.path().filename().string()] = test::readFileText(entry.path());
        for (const auto& [name, bytes] : files) note(step, name, name == "RAVUVADU.LOG" ? test::maskElapsedTime(bytes) : bytes);
    }

    // The program run in the game directory; its screen noted, its output kept for the checks.
    std::string runProgram(const std::string& step, const std::string& program, const std::string& seed,
                           const std::string& clock) {
        const test::RunResult r = test::runProgram(test::programPath(program), dir, {},
                                                   {{"RAVUVADU_SEED", seed}, {"RAVUVADU_CLOCK", clock}});
        EXPECT_EQ(r.exitCode, 0) << program << " at " << step << "\n" << r.output;
        note(step, "screen:" + fs::path(program).filename().string(), test::maskElapsedTime(r.output));
        return r.output;
    }
};

// Messages from human players to each race player, appended to TWSMF.DAT before a day, so that
// the day deletes them and its own messages fill the records they leave.
void sendMessagesToTheRace(const fs::path& dir, int day) {
    const std::vector<UserRecord> users = test::readRecords<UserRecord>(dir / "TWUSER.DAT");
    std::ofstream messages(dir / "TWSMF.DAT", std::ios::binary | std::ios::app);
    for (std::size_t u = 1; u < users.size(); ++u) {
        if (!aliasHoldsRaceWord(users[u], RaceWordCase::Exact)) continue;
        for (int k = 1; k <= 2; ++k) {
            MessageRecord m;
            m.setToUser(static_cast<std::int16_t>(u));
            m.setFromUser(static_cast<std::int16_t>(10 * k + day));
            m.setSentTime("09:00:00 AM");
            m.setSentDate("12/01/26");
            m.setText("Day " + std::to_string(day) + ", message " + std::to_string(k) + ": leave our sector.");
            messages.write(reinterpret_cast<const char*>(m.bytes.data()), MessageRecord::size);
        }
    }
}

// The race's limpets on three human ships, as the game attaches them in the race's mined
// sectors, so that the day's limpet scan sends the aliens hunting: one an alien's own, two its
// corporation's.
void attachRaceLimpets(const fs::path& dir, int day) {
    std::vector<std::int16_t> owners;
    const std::vector<UserRecord> users = test::readRecords<UserRecord>(dir / "TWUSER.DAT");
    for (std::size_t u = 1; u < users.size() && owners.empty(); ++u)
        if (aliasHoldsRaceWord(users[u], RaceWordCase::Exact))
            owners = {static_cast<std::int16_t>(u), corporationOwnerCode(users[u].corpNumber()),
                      corporationOwnerCode(users[u].corpNumber())};
    ASSERT_FALSE(owners.empty());
    std::vector<ShipRecord> ships = test::readRecords<ShipRecord>(dir / "TWSHIP.DAT");
    std::size_t given = 0;
    for (std::size_t j = 1 + 53 * static_cast<std::size_t>(day); j < ships.size() && given < owners.size(); ++j) {
        ShipRecord& s = ships[j];
        if (s.inUse() != 1 || s.ownerId() <= 0 || s.limpetOwner() != 0) continue;
        s.setLimpetOwner(owners[given++]);
    }
    std::string bytes;
    for (const ShipRecord& s : ships) bytes.append(reinterpret_cast<const char*>(s.bytes.data()), ShipRecord::size);
    test::writeFileText(dir / "TWSHIP.DAT", bytes);
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The digests of every step, as the recorded file holds them.
std::string digestText(const std::vector<std::string>& lines) {
    std::string text =
        "# Thirty days of twmkuniverse --sectors 5000 --players 1000 --ships 2000 --planets 3000\n"
        "# --corps 49 --free 1000 --seed 7, installed, played and removed; written by\n"
        "# thirtydays_test.cpp with RV_UPDATE_GOLDEN=1.\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(ThirtyDays, TheLargestUniverseLeavesTheRecordedBytesEveryDay) {
    test::TempDir work;
    GameRun run{work.path / "game", {}};
    const test::RunResult made = test::runProgram(
        test::programPath("tools/twmkuniverse"), work.path,
        {run.dir.string(), "--sectors", "5000", "--players", "1000", "--ships", "2000", "--planets", "3000", "--corps",
         "49", "--free", "1000", "--seed", "7"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The game in the current directory, so that the settings file does not name the
    // temporary directory; the lane builder's question answered beforehand.
    const std::string ini = test::readFileText(run.dir / "RAVUVADU.INI");
    test::writeFileText(run.dir / "RAVUVADU.INI",
                        std::regex_replace(ini, std::regex("PathToTW=[^\r\n]*"), "PathToTW="));
    test::writeFileText(run.dir / "MAXHOPS.DAT", "255\r\n");

    run.runProgram("install", "installer/VELKINST", "7", "2026-11-30T06:00:00");
    run.noteFiles("install");

    std::map<std::string, int> shown;
    int daysOnFile = 0;
    const char* const kPasses[] = {"Destroying planet", "Creating Planet", "Converting sector", "Deleted...",
                                   "Activated Limpet found", "DESTROYS", "Creating a new ship"};
    for (int day = 1; day <= kDays; ++day) {
        const std::string step = "day" + twoDigits(day);
        const std::string clock = "2026-12-" + twoDigits(day) + "T21:05:00";
        const test::RunResult next =
            test::runProgram(test::programPath("tools/twnextday"), run.dir, {run.dir.string()});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        run.runProgram(step, "turnreset/VELKRSET", std::to_string(100 + day), clock);
        sendMessagesToTheRace(run.dir, day);
        if (day % 3 == 1) {
            ASSERT_NO_FATAL_FAILURE(attachRaceLimpets(run.dir, day));
        }
        const std::string screen = run.runProgram(step, "engine/VELKEVNT", std::to_string(100 + day), clock);
        if (fs::exists(run.dir / kPlayedDayFileName)) {
            const ConfigRecord config = test::readRecords<ConfigRecord>(run.dir / "TWCFIG.DAT").at(0);
            EXPECT_EQ(test::readFileText(run.dir / kPlayedDayFileName), std::to_string(config.currentDay()) + "\r\n")
                << step;
            ++daysOnFile;
        }
        for (const char* pass : kPasses)
            if (screen.find(pass) != std::string::npos) ++shown[pass];
        run.noteFiles(step);
    }
    EXPECT_GT(daysOnFile, 0) << "no day left its mark in " << kPlayedDayFileName;
    run.runProgram("remove", "uninstaller/VELKUNIN", "7", "2026-12-31T06:00:00");
    EXPECT_FALSE(fs::exists(run.dir / kPlayedDayFileName)) << "the removal takes it away";
    run.noteFiles("remove");
    // The days must have done what the comparison is there to guard.
    for (const char* pass : kPasses) EXPECT_GT(shown[pass], 0) << "no day showed \"" << pass << "\"";

    test::expectGolden(digestFile(), digestText(run.lines));
}

}  // namespace
}  // namespace rv
