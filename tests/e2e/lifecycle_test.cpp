// The race's whole life on a generated universe, with the real programs: installed, played for
// five game days (the game's nightly step, the turn reset and the engine each day, the clock
// and the seed fixed), then removed. The game is read back after every step; what the race's
// programs wrote is told from those copies, never listed by hand. The files after each step
// are also held to golden digests, the same on every system the programs are built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/recordkinds.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "support/fixture.h"
#include "support/golden.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr int kDays = 5;
constexpr const char* kRaceCorporation = "THE VELKARI PROVISIONAL GOVERNMENT";
constexpr const char* kRaceNebula = "Morvath Drift";

// A game's files, each as its records. The day counter of the configuration record is zeroed:
// moving the day on is the game's own nightly step, not the race's doing.
using GameState = std::map<std::string, std::vector<std::vector<std::uint8_t>>>;

GameState readGame(const fs::path& dir) {
    GameState state;
    for (const GameFileKind& f : gameFileKinds()) {
        const std::vector<std::uint8_t> bytes = test::readFileBytes(dir / f.fileName);
        auto& records = state[f.fileName];
        for (std::size_t at = 0; at + f.recordSize <= bytes.size(); at += f.recordSize)
            records.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + f.recordSize));
    }
    auto& config = state["TWCFIG.DAT"].at(0);
    std::fill_n(config.begin() + static_cast<long>(ConfigLayout::currentDay.offset), 2, std::uint8_t{0});
    return state;
}

using RecordId = std::pair<std::string, std::size_t>;

// The records that differ between two states of the game, appended ones included.
std::set<RecordId> changedRecords(const GameState& before, const GameState& after) {
    std::set<RecordId> changed;
    for (const auto& [file, records] : after) {
        const auto& old = before.at(file);
        for (std::size_t k = 0; k < records.size(); ++k)
            if (k >= old.size() || old[k] != records[k]) changed.insert({file, k});
    }
    return changed;
}

template <typename Record>
Record recordOf(const std::vector<std::uint8_t>& bytes) {
    Record r;
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    return r;
}

template <typename Record>
std::vector<Record> recordsOf(const GameState& state, const std::string& file) {
    std::vector<Record> out;
    for (const auto& bytes : state.at(file)) out.push_back(recordOf<Record>(bytes));
    return out;
}

std::string upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::string withoutColours(const std::string& text) { return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), ""); }

std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines = test::splitLines(text);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; }),
                lines.end());
    return lines;
}

// One line for each file of the directory: its name, size and FNV-1a digest. The run log
// (with its elapsed times) and the settings file (which names the directory) are left out.
std::string directoryDigest(const std::string& step, const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "RAVUVADU.LOG" && name != "RAVUVADU.INI" && name != ".program-output")
            files[name] = test::readFileBytes(entry.path());
    }
    std::string lines;
    for (const auto& [name, bytes] : files) {
        std::uint64_t hash = 14695981039346656037ull;
        for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
        lines += step + " " + name + " " + std::to_string(bytes.size()) + " " + digest + "\n";
    }
    return lines;
}

struct EngineDay {
    int turnResetExit = -1;
    int engineExit = -1;
    std::string screen;       // the engine's output (plain text: it is not a terminal)
    std::string logSection;   // what the engine added to RAVUVADU.LOG, colours removed
};

// The whole life, run once for every test below.
struct Lifecycle {
    test::TempDir root;
    fs::path game = root.path / "game";
    GameState pristine, installed, removed;
    std::vector<GameState> nextDay, played;   // after the game's nightly step, after the race's day
    std::vector<EngineDay> days;
    int generateExit = -1, installExit = -1, removeExit = -1;
    std::int16_t firstDay = 0;                 // currentDay as generated
    std::vector<int> nextDayExits;
    std::string installScreen, removeScreen;
    std::vector<std::string> uninstallLines;   // RAVUVADU.UI before the removal
    std::string homeData;                      // RAVUVADU.DAT after the installation
    std::string digests;                       // directoryDigest after every step

    Lifecycle() {
        const test::RunResult made = test::runProgram(test::programPath("tools/twmkuniverse"), root.path,
                                                      {game.string(), "--sectors", "300", "--seed", "12"});
        generateExit = made.exitCode;
        if (generateExit != 0) return;
        pristine = readGame(game);
        digests += directoryDigest("generated", game);
        firstDay = recordOf<ConfigRecord>(test::fileRecord(game / "TWCFIG.DAT", ConfigRecord::size, 0)).currentDay();
        const std::map<std::string, std::string> installEnv{{"RAVUVADU_CLOCK", "2026-11-30T22:00:00"},
                                                            {"RAVUVADU_SEED", "40"}};
        // The lane builder's question finds the end of its input (/dev/null): 255 hops.
        const test::RunResult install = test::runProgram(test::programPath("installer/VELKINST"), game, {}, installEnv);
        installExit = install.exitCode;
        installScreen = install.output;
        homeData = test::readFileText(game / "RAVUVADU.DAT");
        installed = readGame(game);
        digests += directoryDigest("installed", game);
        for (int day = 1; day <= kDays; ++day) playDay(day);
        uninstallLines = test::splitLines(test::readFileText(game / "RAVUVADU.UI"));
        const test::RunResult remove = test::runProgram(test::programPath("uninstaller/VELKUNIN"), game, {},
                                                        {{"RAVUVADU_CLOCK", "2026-12-06T09:00:00"}});
        removeExit = remove.exitCode;
        removeScreen = remove.output;
        removed = readGame(game);
        digests += directoryDigest("removed", game);
    }

    void playDay(int day) {
        nextDayExits.push_back(test::runProgram(test::programPath("tools/twnextday"), root.path, {game.string()}).exitCode);
        nextDay.push_back(readGame(game));
        digests += directoryDigest("day" + std::to_string(day) + "-next", game);
        const std::map<std::string, std::string> env{{"RAVUVADU_CLOCK", "2026-12-0" + std::to_string(day) + "T03:00:00"},
                                                     {"RAVUVADU_SEED", std::to_string(40 + day)}};
        EngineDay run;
        run.turnResetExit = test::runProgram(test::programPath("turnreset/VELKRSET"), game, {}, env).exitCode;
        const std::size_t logBefore = test::readFileText(game / "RAVUVADU.LOG").size();
        const test::RunResult engine = test::runProgram(test::programPath("engine/VELKEVNT"), game, {}, env);
        run.engineExit = engine.exitCode;
        run.screen = engine.output;
        run.logSection = withoutColours(test::readFileText(game / "RAVUVADU.LOG").substr(logBefore));
        days.push_back(run);
        played.push_back(readGame(game));
        digests += directoryDigest("day" + std::to_string(day) + "-played", game);
    }

    // Every record a program of the race wrote, from the copies taken around each of its runs
    // (the removal's own run excepted).
    std::set<RecordId> writtenByTheRace() const {
        std::set<RecordId> written = changedRecords(pristine, installed);
        for (int d = 0; d < kDays; ++d) {
            const std::set<RecordId> day = changedRecords(nextDay[static_cast<std::size_t>(d)], played[static_cast<std::size_t>(d)]);
            written.insert(day.begin(), day.end());
        }
        return written;
    }

    // The race's owner code, from its corporation's record after the installation.
    std::int16_t raceOwnerCode() const {
        const auto corps = recordsOf<CorpRecord>(installed, "TWCORP.DAT");
        for (std::size_t c = 1; c < corps.size(); ++c)
            if (corps[c].name() == kRaceCorporation) return static_cast<std::int16_t>(-static_cast<int>(c) - 10);
        return 0;
    }

    // The player records of the race in any copy taken while it was there.
    std::set<std::int32_t> racePlayerRecords() const {
        std::set<std::int32_t> found;
        std::vector<const GameState*> states{&installed};
        for (const GameState& s : played) states.push_back(&s);
        for (const GameState* s : states) {
            const auto users = recordsOf<UserRecord>(*s, "TWUSER.DAT");
            for (std::size_t u = 1; u < users.size(); ++u)
                if (upper(users[u].alias()).find("VELKARI") != std::string::npos) found.insert(static_cast<std::int32_t>(u));
        }
        return found;
    }

    // The sectors of the race's territory in any copy taken while it was there.
    std::set<std::size_t> territory() const {
        std::set<std::size_t> found;
        std::vector<const GameState*> states{&installed};
        for (const GameState& s : played) states.push_back(&s);
        for (const GameState* s : states) {
            const auto sectors = recordsOf<SectorRecord>(*s, "TWSECT.DAT");
            for (std::size_t t = 1; t < sectors.size(); ++t)
                if (sectors[t].nebula() == kRaceNebula) found.insert(t);
        }
        return found;
    }
};

const Lifecycle& lifecycle() {
    static const Lifecycle life;
    return life;
}

class RaceLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        const Lifecycle& life = lifecycle();
        ASSERT_EQ(life.generateExit, 0);
        ASSERT_EQ(life.installExit, 0) << life.installScreen;
        ASSERT_EQ(life.removeExit, 0) << life.removeScreen;
        ASSERT_NE(life.raceOwnerCode(), 0) << "no race corporation after the installation";
    }
};

TEST_F(RaceLifecycle, EveryDayRunsToItsEnd) {
    const Lifecycle& life = lifecycle();
    ASSERT_EQ(life.days.size(), static_cast<std::size_t>(kDays));
    const std::regex elapsed("» Elapsed Time: [0-9,]+\\.[0-9]{2} milliseconds\\.\\.\\.");  // 1,234.56 past a second
    for (int d = 0; d < kDays; ++d) {
        const EngineDay& day = life.days[static_cast<std::size_t>(d)];
        SCOPED_TRACE("day " + std::to_string(d + 1));
        EXPECT_EQ(life.nextDayExits[static_cast<std::size_t>(d)], 0);
        EXPECT_EQ(day.turnResetExit, 0);
        EXPECT_EQ(day.engineExit, 0) << day.screen;
        const std::vector<std::string> screen = nonEmptyLines(day.screen);
        ASSERT_FALSE(screen.empty());
        EXPECT_TRUE(std::regex_match(screen.back(), elapsed)) << screen.back();
        // The log's day ends with the elapsed time, then the closing rule of the log.
        const std::vector<std::string> log = nonEmptyLines(day.logSection);
        ASSERT_GE(log.size(), 2u) << day.logSection;
        EXPECT_TRUE(std::regex_match(log[log.size() - 2], elapsed)) << log[log.size() - 2];
        EXPECT_EQ(log.back().find_first_not_of("-="), std::string::npos) << log.back();
        // The nightly step moves the day on and touches nothing else.
        const GameState& before = d == 0 ? life.installed : life.played[static_cast<std::size_t>(d - 1)];
        EXPECT_TRUE(changedRecords(before, life.nextDay[static_cast<std::size_t>(d)]).empty());
    }
}

// The same seeds and clocks give the same files after every step, wherever the programs run.
TEST_F(RaceLifecycle, EveryStepLeavesItsGoldenFiles) {
    test::expectGolden(fs::path(__FILE__).parent_path() / "golden" / "lifecycle.digests.txt", lifecycle().digests);
}

TEST_F(RaceLifecycle, TheRaceActedOnTheGameDuringItsDays) {
    const Lifecycle& life = lifecycle();
    std::size_t writtenOnDays = 0;
    for (int d = 0; d < kDays; ++d)
        writtenOnDays += changedRecords(life.nextDay[static_cast<std::size_t>(d)], life.played[static_cast<std::size_t>(d)]).size();
    EXPECT_GT(writtenOnDays, 0u);
    EXPECT_GT(life.removed.at("TWOPENG.DAT").size(), life.pristine.at("TWOPENG.DAT").size());
    EXPECT_FALSE(life.territory().empty());
    EXPECT_FALSE(life.racePlayerRecords().empty());
}

TEST_F(RaceLifecycle, NoRaceRecordRemains) {
    const Lifecycle& life = lifecycle();
    const std::int16_t code = life.raceOwnerCode();
    EXPECT_EQ(life.homeData.substr(life.homeData.find("\r\n") + 2), std::to_string(-code - 10) + "\r\n");
    const std::set<std::int32_t> racePlayers = life.racePlayerRecords();

    const auto users = recordsOf<UserRecord>(life.removed, "TWUSER.DAT");
    for (std::size_t u = 1; u < users.size(); ++u)
        EXPECT_EQ(upper(users[u].alias()).find("VELKARI"), std::string::npos) << "player " << u;
    for (const CorpRecord& c : recordsOf<CorpRecord>(life.removed, "TWCORP.DAT"))
        EXPECT_EQ(upper(c.name()).find(kRaceCorporation), std::string::npos);
    const auto planets = recordsOf<PlanetRecord>(life.removed, "TWPLAN.DAT");
    for (std::size_t p = 1; p < planets.size(); ++p) {
        EXPECT_NE(planets[p].ownerId(), code) << "planet " << p;
        if (planets[p].inUse() == 1) {
            EXPECT_NE(planets[p].creatorName(), kRaceCorporation) << "planet " << p;
        }
    }
    const auto ships = recordsOf<ShipRecord>(life.removed, "TWSHIP.DAT");
    for (std::size_t s = 1; s < ships.size(); ++s) {
        EXPECT_NE(ships[s].ownerId(), code) << "ship " << s;
        EXPECT_NE(ships[s].limpetOwner(), code) << "ship " << s;
        if (ships[s].inUse() == 1) {
            EXPECT_EQ(racePlayers.count(ships[s].ownerId()), 0u) << "ship " << s;
        }
    }
    const auto sectors = recordsOf<SectorRecord>(life.removed, "TWSECT.DAT");
    for (std::size_t t = 1; t < sectors.size(); ++t) {
        EXPECT_NE(sectors[t].fightersOwner(), code) << "sector " << t;
        EXPECT_NE(sectors[t].minesOwner(), code) << "sector " << t;
        EXPECT_NE(sectors[t].nebula(), kRaceNebula) << "sector " << t;
        EXPECT_EQ(sectors[t].beacon().find("VELKARI"), std::string::npos) << "sector " << t;
    }
    for (const MessageRecord& m : recordsOf<MessageRecord>(life.removed, "TWSMF.DAT"))
        EXPECT_EQ(racePlayers.count(m.toUser()), 0u) << "a message to race player " << m.toUser();
    for (const char* file : {"RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT", "MAXHOPS.DAT"})
        EXPECT_FALSE(fs::exists(life.game / file)) << file;
}

TEST_F(RaceLifecycle, EveryConvertedSectorHasItsOldNameBack) {
    const Lifecycle& life = lifecycle();
    const std::set<std::size_t> territory = life.territory();
    // The uninstall file names exactly the sectors the race ever held, each once.
    std::multiset<std::size_t> recorded;
    for (const std::string& line : life.uninstallLines) recorded.insert(std::stoul(line.substr(0, 4)));
    EXPECT_EQ(std::set<std::size_t>(recorded.begin(), recorded.end()), territory);
    EXPECT_EQ(recorded.size(), territory.size());
    const auto before = recordsOf<SectorRecord>(life.pristine, "TWSECT.DAT");
    const auto after = recordsOf<SectorRecord>(life.removed, "TWSECT.DAT");
    for (std::size_t t : territory) {
        EXPECT_EQ(after[t].nebula(), before[t].nebula()) << "sector " << t;
        EXPECT_NE(before[t].nebula(), kRaceNebula) << "sector " << t;
    }
}

TEST_F(RaceLifecycle, EveryRecordTheRaceNeverWroteIsUnchanged) {
    const Lifecycle& life = lifecycle();
    const std::set<RecordId> written = life.writtenByTheRace();
    std::size_t untouched = 0;
    for (const auto& [file, records] : life.pristine) {
        const auto& now = life.removed.at(file);
        if (file != "TWSMF.DAT" && file != "TWOPENG.DAT") {
            EXPECT_EQ(now.size(), records.size()) << file;
        }
        for (std::size_t k = 0; k < records.size() && k < now.size(); ++k) {
            if (written.count({file, k}) != 0) continue;
            ++untouched;
            EXPECT_EQ(now[k], records[k]) << file << " record " << k << " changed, though the race never wrote it";
        }
    }
    EXPECT_GT(untouched, 0u);
    // The game's day moved on once a night, and by nothing else.
    EXPECT_EQ(recordOf<ConfigRecord>(test::fileRecord(life.game / "TWCFIG.DAT", ConfigRecord::size, 0)).currentDay(),
              life.firstDay + kDays);
}

// The records of `file` that are free at the start are free at the end.
template <typename Record>
void expectFreeRecordsStayFree(const Lifecycle& life, const std::string& file, bool (*isFree)(const Record&)) {
    const auto before = recordsOf<Record>(life.pristine, file);
    const auto after = recordsOf<Record>(life.removed, file);
    for (std::size_t k = 1; k < before.size() && k < after.size(); ++k) {
        if (isFree(before[k])) {
            EXPECT_TRUE(isFree(after[k])) << file << " record " << k << " is in use after the removal";
        }
    }
}

TEST_F(RaceLifecycle, RecordsFreeBeforeTheRaceAreFreeAfterIt) {
    const Lifecycle& life = lifecycle();
    expectFreeRecordsStayFree<UserRecord>(life, "TWUSER.DAT", [](const UserRecord& r) { return r.inUse() == 0; });
    expectFreeRecordsStayFree<ShipRecord>(life, "TWSHIP.DAT", [](const ShipRecord& r) { return r.inUse() == 0; });
    expectFreeRecordsStayFree<PlanetRecord>(life, "TWPLAN.DAT", [](const PlanetRecord& r) { return r.inUse() == 0; });
    expectFreeRecordsStayFree<CorpRecord>(life, "TWCORP.DAT", [](const CorpRecord& r) { return r.name().empty(); });
}

}  // namespace
}  // namespace rv
