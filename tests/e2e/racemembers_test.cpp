// Humans who name themselves after the race stay humans to every program and tool: a race
// player carries the race's word in its alias and belongs to the race's corporation.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "hostfiles/corpfile.h"
#include "hostfiles/userfile.h"
#include "race/raceplayers.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Both values go to each run made through run(), so the programs start from one set clock and one
// seed however often the test is repeated.
const std::map<std::string, std::string> kEnv = {{"RAVUVADU_CLOCK", "2026-12-23T03:00:00"}, {"RAVUVADU_SEED", "31"}};

test::RunResult run(const std::string& program, const fs::path& dir, const std::vector<std::string>& args = {}) {
    return test::runProgram(test::programPath(program), dir, args, kEnv);
}

// Rewrites the file from its start, so the vector has to hold all the records in order: a record's
// index in it is its place in the file.
void writeUsers(const fs::path& dir, const std::vector<UserRecord>& users) {
    std::ofstream out(dir / "TWUSER.DAT", std::ios::binary | std::ios::trunc);
    for (const UserRecord& u : users) out.write(reinterpret_cast<const char*>(u.bytes.data()), UserRecord::size);
}

// The alias is what might be mistaken for the race's; the real name holds nothing of the race's
// word, so finding it in a program's output means that this human was handled.
struct Human {
    const char* alias;
    const char* realName;
    bool inHumanCorporation;
};

TEST(RaceMembers, AHumanNamedAfterTheRaceIsNeitherGivenTurnsNorPlayedNorRemoved) {
    test::TempDir root;
    const fs::path game = root.path / "game";
    ASSERT_EQ(run("tools/twmkuniverse", root.path, {"game", "--sectors", "200", "--seed", "3"}).exitCode, 0);
    const std::string ini = test::readFileText(game / "RAVUVADU.INI");
    // The pattern stops before the line ending, so "PathToTW=x\r\n" becomes "PathToTW=\r\n" and
    // the other settings keep their bytes.
    test::writeFileText(game / "RAVUVADU.INI", std::regex_replace(ini, std::regex("PathToTW=[^\r\n]*"), "PathToTW="));
    ASSERT_EQ(run("installer/VELKINST", game).exitCode, 0);

    // The race's own players, and a corporation of humans.
    std::vector<UserRecord> users = test::readRecords<UserRecord>(game / "TWUSER.DAT");
    const std::vector<CorpRecord> corps = test::readRecords<CorpRecord>(game / "TWCORP.DAT");
    std::uint8_t humanCorp = 0;
    // Record 0 is passed over because 0 stands for "none found" here, and for "no corporation"
    // when the humans are made below.
    for (std::size_t c = 1; c < corps.size() && humanCorp == 0; ++c)
        if (CorpInUse(corps[c]) && !bearsRaceName(corps[c])) humanCorp = static_cast<std::uint8_t>(c);
    ASSERT_NE(humanCorp, 0);
    std::vector<std::string> raceNames;
    for (const UserRecord& u : users)
        if (UserInUse(u) && aliasHoldsRaceWord(u, RaceWordCase::Exact)) raceNames.push_back(u.realName());
    // The names are gathered before the humans are written, since an alias such as "Velkari
    // Hunter" could pass the same filter and be counted with the race.
    ASSERT_EQ(raceNames.size(), 6u);

    // Humans in free records, without a ship, with yesterday's last-on day and turns left: a
    // program that took one for the race would give him turns, a ship or his removal.
    const std::vector<Human> humans = {{"Velkari Hunter", "Hunter Avon", true},
                                       {"VELKARI-BANE", "Bane Tarrant", false},
                                       {"xVELKARI7", "Seven Soolin", true}};
    std::vector<std::size_t> humanRecords;
    // Humans take the first free records in order and the file never grows: if records 1 to 7 were
    // in use and 8 to 10 free, they would land in 8, 9 and 10. Too few free records end the loop
    // early, which the count after it catches.
    for (std::size_t k = 1; k < users.size() && humanRecords.size() < humans.size(); ++k) {
        if (UserInUse(users[k])) continue;
        const Human& h = humans[humanRecords.size()];
        UserRecord u = test::makePlayer(h.realName, h.alias, static_cast<std::int16_t>(0), 100, static_cast<std::uint32_t>(k));
        const ConfigRecord config = test::readRecords<ConfigRecord>(game / "TWCFIG.DAT").at(0);
        u.setLastOnDay(static_cast<std::int16_t>(config.currentDay() - 1));
        u.setCorpNumber(h.inHumanCorporation ? humanCorp : 0);
        u.setShipNumber(0);
        u.setSectorNumber(0);
        users[k] = u;
        humanRecords.push_back(k);
    }
    ASSERT_EQ(humanRecords.size(), humans.size());
    writeUsers(game, users);
    // Reads the file anew at each call, so a comparison sees what the programs left on disk. Whole
    // records are compared, so a change to any field shows.
    auto humansNow = [&] {
        const std::vector<UserRecord> now = test::readRecords<UserRecord>(game / "TWUSER.DAT");
        std::vector<std::vector<std::uint8_t>> bytes;
        for (std::size_t k : humanRecords) bytes.emplace_back(now.at(k).bytes.begin(), now.at(k).bytes.end());
        return bytes;
    };
    const auto before = humansNow();

    const test::RunResult reset = run("turnreset/VELKRSET", game);
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    const test::RunResult day = run("engine/VELKEVNT", game);
    ASSERT_EQ(day.exitCode, 0) << day.output;
    // The report has to come before the uninstaller, which deletes the six players it is expected
    // to count.
    const test::RunResult report = run("tools/twreport", game, {game.string()});
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_EQ(humansNow(), before) << "after VELKRSET and VELKEVNT";
    const test::RunResult removal = run("uninstaller/VELKUNIN", game);
    ASSERT_EQ(removal.exitCode, 0) << removal.output;
    EXPECT_EQ(humansNow(), before) << "after VELKUNIN";

    // Unchanged humans alone would also fit programs that did nothing; these lines show that the
    // race itself was handled.
    for (const std::string& name : raceNames) {
        EXPECT_NE(reset.output.find(name + "'s turns left have been reset"), std::string::npos) << name;
        EXPECT_NE(day.output.find(name + " begins his rounds"), std::string::npos) << name;
        EXPECT_NE(removal.output.find("Deleting Player: " + name + "\n"), std::string::npos) << name;
    }
    // The newline in the searched text keeps a count such as 60 from matching.
    EXPECT_NE(report.output.find("Players: 6\n"), std::string::npos) << report.output;
    for (const Human& h : humans) {
        const std::string name = h.realName;
        EXPECT_EQ(reset.output.find(name), std::string::npos) << name;
        EXPECT_EQ(day.output.find(name), std::string::npos) << name;
        EXPECT_EQ(removal.output.find(name), std::string::npos) << name;
        EXPECT_EQ(report.output.find(h.alias), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace rv
