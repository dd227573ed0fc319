// VELKEVNT run for real: a whole game day on a small universe, replayed with a fixed seed and
// clock and compared with golden files (the screen, the run log, and every change the day
// made to the game's records and the module's files, field by field); its --help; and the
// runs that end early.
//
// RV_UPDATE_GOLDEN=1 writes the golden files anew from the run instead of comparing them.
// On a mismatch the run's own files are left in <build>/tests/engine/golden-actual/ for diff.
#include <gtest/gtest.h>

#include <charconv>
#include <regex>

#include "frame/cp437.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/recorddump.h"
#include "hostfiles/recordkinds.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "support/fixture.h"
#include "support/golden.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The engine program runs here as a child process in a temporary directory, and each test judges
// it by its exit code, its output and the files it leaves. A fixture universe is built in memory,
// may be altered by the test, and is then written to disk, so alterations have to come before
// write(). Tests that look for changes take a snapshot after write() and before the run. The field
// tables of the game files cut each record into named pieces, which turn two snapshots into lines
// of text. Clock and seed come from the environment below, which makes a replay repeatable.
const std::map<std::string, std::string> kEnv{{"RAVUVADU_CLOCK", "2026-12-25T21:05:00"}, {"RAVUVADU_SEED", "7"}};

fs::path velkevnt() { return test::programPath("engine/VELKEVNT"); }

// ---- The changes of a day, as readable lines --------------------------------------------

// The module's own files, compared as text.
const char* const kModuleFiles[] = {"RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT", "MAXHOPS.DAT"};

// Texts as the screen would show them, control characters as \xNN.
std::string printable(const std::string& cp437) {
    // Escaping comes before the conversion, so cp437ToUtf8 gets no control bytes. The loop
    // variable has to be unsigned: as a signed char, a byte such as 0xDB would be negative, pass
    // the test for c < 32 and be escaped instead of shown.
    std::string out;
    for (unsigned char c : cp437) {
        if (c < 32 || c == 127)
            out += "\\x" + hexBytes(&c, 1);
        else
            out += static_cast<char>(c);
    }
    return cp437ToUtf8(out);
}

// p points at the field's first byte, not at the record. Only String and Bytes use the field's
// count; the numeric types read one little-endian value.
std::string valueText(const FieldDef& f, const std::uint8_t* p) {
    switch (f.type) {
    case FieldType::Byte: return std::to_string(p[0]);
    case FieldType::Integer: return std::to_string(loadLE<std::int16_t>(p));
    case FieldType::Word: return std::to_string(loadLE<std::uint16_t>(p));
    case FieldType::LongInt: return std::to_string(loadLE<std::int32_t>(p));
    case FieldType::Double: {
        char buffer[64];
        // Without a format argument to_chars gives the shortest text that reads back as the same
        // double, so two different numbers never print alike. 64 characters are ample for it.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, loadLE<double>(p));
        return error == std::errc() ? std::string(buffer, end) : "?";
    }
    case FieldType::String: return "\"" + printable(loadString(p, f.count)) + "\"";
    case FieldType::Bytes: return hexBytes(p, f.count);
    }
    // Each case above returns, so only a type value without a case gets here, and it shows as
    // empty text.
    return {};
}

// The sectors whose explored bits differ: +s newly set, -s cleared.
std::string exploredChange(const std::uint8_t* before, const std::uint8_t* after, std::size_t size) {
    std::string out;
    for (std::size_t byte = 0; byte < size; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            // The highest bit of a byte stands for its lowest sector, and sectors count from 1.
            // Byte 2 with bit 4 has the mask 0x08 and is sector 2 * 8 + 4 + 1 = 21.
            const int mask = 0x80 >> bit;
            if ((before[byte] & mask) == (after[byte] & mask)) continue;
            out += std::string((after[byte] & mask) ? " +" : " -") + std::to_string(byte * 8 + static_cast<std::size_t>(bit) + 1);
        }
    return out;
}

// Every field (and every byte no field names) as one piece of the record.
struct Piece {
    std::string name;
    // Points at an entry of the kind's field table and owns nothing, so the table has to outlive
    // the pieces.
    const FieldDef* field;  // nullptr: bytes no field names
    std::size_t offset, width;
};

// Walks the field table with `at` as the end of what is covered so far, which needs the fields in
// rising order of offset. With a record of 10 bytes and fields at 0 (2 wide) and 5 (3 wide), the
// pieces are the first field, bytes 2-4, the second field and bytes 8-9.
std::vector<Piece> piecesOf(const GameFileKind& kind) {
    std::vector<Piece> pieces;
    std::size_t at = 0;
    auto gap = [&](std::size_t from, std::size_t to) {
        // Adjoining fields give from == to and no piece. The test also keeps the unsigned to -
        // from and to - 1 from wrapping.
        if (to > from) pieces.push_back({"bytes " + std::to_string(from) + "-" + std::to_string(to - 1), nullptr, from, to - from});
    };
    for (const FieldDef& f : kind.fields) {
        gap(at, f.offset);
        const std::string name = f.name ? f.name : "bytes " + std::to_string(f.offset) + "-" +
                                                        std::to_string(f.offset + fieldWidth(f) - 1);
        // A table entry without a name is treated like a gap: its field pointer stays null, so its
        // value is shown as hex whatever its type.
        pieces.push_back({name, f.name ? &f : nullptr, f.offset, fieldWidth(f)});
        at = f.offset + fieldWidth(f);
    }
    // The bytes after the last field count too; without this a change in a record's tail would go
    // unreported.
    gap(at, kind.recordSize);
    return pieces;
}

// Takes the start of the record and adds the piece's offset itself.
std::string pieceValue(const Piece& p, const std::uint8_t* record) {
    return p.field ? valueText(*p.field, record + p.offset) : hexBytes(record + p.offset, p.width);
}

// Records are matched by position. With 3 records before and 5 after, #0 to #2 are compared piece
// by piece, while #3 and #4 are listed in full as new. Records dropped from the end show only in
// the count line, since the loop runs over the new count.
void describeFile(const GameFileKind& kind, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& after, std::vector<std::string>& out) {
    const std::size_t oldCount = before.size() / kind.recordSize;
    const std::size_t newCount = after.size() / kind.recordSize;
    // Sizes are compared rather than counts, so a file that grew by part of a record is reported
    // as well, with the same count given twice.
    if (before.size() != after.size())
        out.push_back(std::string(kind.fileName) + ": " + std::to_string(newCount) + " records (was " +
                      std::to_string(oldCount) + ")");
    const std::vector<Piece> pieces = piecesOf(kind);
    for (std::size_t k = 0; k < newCount; ++k) {
        const std::uint8_t* now = after.data() + k * kind.recordSize;
        const std::string where = std::string(kind.fileName) + " #" + std::to_string(k) + " ";
        if (k >= oldCount) {
            for (const Piece& p : pieces) out.push_back(where + "(new) " + p.name + ": " + pieceValue(p, now));
            continue;
        }
        // Valid only because the branch above has dealt with every k past the old records.
        const std::uint8_t* was = before.data() + k * kind.recordSize;
        for (const Piece& p : pieces) {
            // The raw bytes decide, not the printed values, so no change is lost because two
            // values happen to read alike.
            if (std::equal(was + p.offset, was + p.offset + p.width, now + p.offset)) continue;
            // The field is recognised by its name in the table. Were it renamed there, the change
            // would fall to the other branch and print both whole values instead of the sectors.
            if (p.name == "exploredSectors")
                out.push_back(where + p.name + ":" + exploredChange(was + p.offset, now + p.offset, p.width));
            else
                out.push_back(where + p.name + ": " + pieceValue(p, was) + " -> " + pieceValue(p, now));
        }
    }
}

using FileSnapshot = std::map<std::string, std::vector<std::uint8_t>>;

// The map sorts by file name, so two snapshots compare equal whatever order the directory is read
// in.
FileSnapshot snapshot(const fs::path& dir) {
    FileSnapshot files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = test::readFileBytes(entry.path());
    return files;
}

// The order of the lines is fixed by the table of game files and then by kModuleFiles, which keeps
// the golden text stable. A game file absent from a snapshot counts as empty, so one that first
// appears during the day has all its records listed as new.
std::vector<std::string> describeChanges(const FileSnapshot& before, const FileSnapshot& after) {
    std::vector<std::string> out;
    auto bytesOf = [](const FileSnapshot& s, const std::string& name) {
        auto it = s.find(name);
        return it == s.end() ? std::vector<std::uint8_t>{} : it->second;
    };
    for (const GameFileKind& kind : gameFileKinds()) describeFile(kind, bytesOf(before, kind.fileName), bytesOf(after, kind.fileName), out);
    for (const char* name : kModuleFiles) {
        // A module file that is gone after the run gives no line at all; only new and changed ones
        // are reported.
        if (!after.count(name)) continue;
        const auto now = bytesOf(after, name);
        if (before.count(name) && bytesOf(before, name) == now) continue;
        out.push_back(std::string("== ") + name + (before.count(name) ? " (changed)" : " (new)"));
        // The whole new text is listed, not just the lines that differ.
        for (const std::string& line : test::splitLines(std::string(now.begin(), now.end())))
            out.push_back("  " + printable(line));
    }
    return out;
}

// ---- Golden files ------------------------------------------------------------------------

fs::path goldenDir() { return fs::path(__FILE__).parent_path() / "golden"; }

// Each line gets its newline, the last one too; no lines give an empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
}

// The elapsed time is the one figure that differs from run to run.
std::string maskElapsed(const std::string& text) {
    // The pattern wants two decimals and a blank after them, and allows commas: "Elapsed Time:
    // 1,234.56 " becomes "Elapsed Time: <ms> ". A figure printed in another form stays unmasked
    // and makes the golden comparison fail on each run.
    return std::regex_replace(text, std::regex("Elapsed Time: [0-9,]+\\.[0-9]{2} "), "Elapsed Time: <ms> ");
}

// The test:: qualifier matters: it picks the support function, while this one of the same name
// only adds the directory.
void expectGolden(const std::string& name, const std::string& actual) { test::expectGolden(goldenDir() / name, actual); }

// ---- The fixture universe ------------------------------------------------------------------

constexpr std::int16_t kRaceCode = -11;  // corporation 1

UserRecord player(const std::string& name, const std::string& alias, std::int16_t sector, std::int16_t ship,
                  std::int16_t turns, std::int16_t lastOnDay, std::uint8_t corp, std::uint32_t seed) {
    UserRecord u = test::makePlayer(name, alias, lastOnDay, turns, seed);
    const std::size_t first = UserLayout::exploredSectors.offset;
    // The explored bits from makePlayer are cleared, so a day's changes can only show sectors
    // newly set for these players, unless the day first sets bits and clears them again.
    std::fill_n(u.bytes.begin() + static_cast<long>(first), UserLayout::exploredSectors.count, std::uint8_t{0});
    u.setSectorNumber(sector);
    u.setShipNumber(ship);
    u.setCorpNumber(corp);
    u.setKilledBy(0);
    u.setTimesKilled(0);
    u.setAlignment(100);
    u.setExperience(500);
    return u;
}

// Thirty sectors: FedSpace 1 to 10 with the special sectors 1, 5 and 15, so the lanes run
// through 11 to 14; the race's nebula is 21 to 23 with its home in 22.
test::HostFixture dayUniverse() {
    test::HostFixture f;
    // 1000 is the game day and 30 the number of sectors, which has to agree with makeUniverse
    // below. Players last on day 999 are thus a day behind, while Drel's 1001 lies ahead of the
    // game.
    f.config = test::makeConfig(1000, 100, 30, 2);
    f.config.setSpecialSector1(1);
    f.config.setSpecialSector2(5);
    f.config.setSpecialSector3(15);
    f.config.setMaxPlanetsPerSector(3);

    std::vector<std::pair<std::int16_t, std::int16_t>> links;
    for (std::int16_t s = 1; s < 30; ++s) links.push_back({s, static_cast<std::int16_t>(s + 1)});
    // These shortcuts leave the straight walk from 12 to 15 the shortest. It takes three steps,
    // while the way round by 25, 24, 23, 22 and 16 takes six.
    links.insert(links.end(), {{12, 25}, {16, 22}, {19, 27}, {24, 30}});
    f.sectors = test::makeUniverse(30, links);
    for (std::int16_t s = 21; s <= 23; ++s) f.sectors[static_cast<std::size_t>(s)].setNebula("Morvath Drift");
    f.sectors[22].setBeacon("< VELKARI HOME SECTOR >");
    f.sectors[24].setNebula("Orion Reach");
    f.sectors[13].setPortNumber(1);
    test::setDefences(f.sectors[22], {5000, kRaceCode, 100, 20, kRaceCode, 2});
    test::setDefences(f.sectors[21], {800, kRaceCode, 0, 0, 0, 2});
    test::setDefences(f.sectors[25], {300, 4, 0, 0, 0, 2});
    test::setDefences(f.sectors[26], {0, 0, 6, 0, 4, 0});

    // A player's place in this list is the number other records use, and entry 0 is only a filler.
    // Ann is 2 and flies ship 3, whose owner below is 2; Bob is 4 and flies ship 4. Moving an
    // entry means changing the ships, limpets and sector defences that refer to it.
    f.users = {
        UserRecord{},
        player("Kaltor      ", "VELKARI1", 22, 1, 60, 999, 1, 11),   // ready, with a limpet of Ann's
        player("Ann", "Ann", 19, 3, 40, 999, 3, 12),                   // her ship carries the race's limpet
        player("Voss", "VELKARI2", 0, 0, 60, 999, 1, 13),              // without a ship
        player("Bob", "Bob", 14, 4, 40, 999, 3, 14),
        player("Drel", "VELKARI3", 22, 6, 60, 1001, 1, 15),           // delayed
        player("Mira", "VELKARI4", 22, 5, 60, 999, 1, 16),            // in an escape pod
        player("Nim", "velkari7", 8, 0, 40, 999, 0, 17),               // not the race
    };
    ShipRecord kaltor = test::makeShip("Sorvek-1", 16, 22, kRaceCode, 31);
    kaltor.setLimpetOwner(2);
    ShipRecord freeShip = test::makeShip("", 0, 0, 0, 32);
    // Ship 2 is a slot not in use between used ones; no player refers to it.
    freeShip.setInUse(0);
    ShipRecord ann = test::makeShip("Wayfarer", 2, 19, 2, 33);
    ann.setLimpetOwner(kRaceCode);
    ShipRecord bob = test::makeShip("Mule", 1, 14, 4, 34);
    ShipRecord pod = test::makeShip("Pod", 0, 22, kRaceCode, 35);
    ShipRecord drel = test::makeShip("Sorvek-6", 16, 22, kRaceCode, 36);
    f.ships = {ShipRecord{}, kaltor, freeShip, ann, bob, pod, drel};

    PlanetRecord home = test::makePlanet("Velkar Prime", "THE VELKARI PROVISIONAL GOVERNMENT", 22, kRaceCode, 41);
    home.setPlanetClass(0);
    home.setFighters(2000);
    PlanetRecord squatter = test::makePlanet("Annex", "Ann", 23, 2, 42);
    // Corporation owners are written as -10 minus the corporation's number: -13 is corporation 3,
    // Bob's own, just as the race's -11 is corporation 1.
    PlanetRecord bobville = test::makePlanet("Bobville", "Bob", 26, -13, 43);
    bobville.setFighters(400);
    bobville.setCitadelLevel(2);
    bobville.setMilitaryReaction(10);
    PlanetRecord free1 = test::makePlanet("", "", 0, 0, 44);
    free1.setInUse(0);
    PlanetRecord free2 = free1;
    f.planets = {PlanetRecord{}, home, squatter, bobville, free1, free2};
    f.ports = {PortRecord{}, test::makePort("Thirteen", true, 51)};

    // Slot 2 is left blank so that "Free Traders" lands on number 3, the corporation given to Ann
    // and Bob.
    f.corps = {CorpRecord{}, test::makeCorp("THE VELKARI PROVISIONAL GOVERNMENT", "Kaltor", 61), CorpRecord{},
               test::makeCorp("Free Traders", "Ann", 63)};
    f.messages = {test::makeMessage(0, 0, ""), test::makeMessage(1, 2, "Leave my limpet alone")};
    return f;
}

// A key the file leaves out reads as "no" or out of range, so every switch is given.
const char* const kDaySettings =
    "[GLOBAL]\r\nPathToTW=\r\nRacePassword=VELK\r\n"
    "[ATTACK]\r\nAllowClaimPlanets=Y\r\nAllowDestroyPlanets=Y\r\nAllowPhotons=Y\r\nAllowMineDisruptors=Y\r\n"
    "AllowPortDestruction=Y\r\nDestroyPortOdds=50\r\nFindCloakedPlayerOdds=10\r\nUseDeathDelay=Y\r\n"
    "[ADVANCEMENT]\r\nAllowNewPlanets=Y\r\nPlanetCreationOdds=100\r\nAllowTerritoryExpansion=Y\r\n"
    "AllowCitadelUpgrades=Y\r\nAllowFighterMineDrop=Y\r\nFighterDropOdds=30\r\nMaxFightersToDrop=100\r\n"
    "DroppedFighterMode=OFFENSIVE\r\nMineDropOdds=30\r\nMaxMinesToDrop=10\r\n"
    "[SHIPS]\r\nInitialShipClass=10\r\nBestShipClass=16\r\n"
    "[LOGGING]\r\nEnableLogging=Y\r\nANSIInLog=N\r\n"
    "[MISCELLANEOUS]\r\nKillMessages=Y\r\nAllowFedSpace=N\r\nEnableSound=N\r\nEnableTimeSlices=N\r\n"
    "EnablePathCalculations=Y\r\nDaysToRun=1234567\r\nDaysToRestock=1234567\r\nTurnsPerDay=60\r\n";

// Each test gets a fresh object, and so its own directory, universe and settings text.
struct VelkevntTest : ::testing::Test {
    test::TempDir dir;
    test::HostFixture fixture = dayUniverse();
    std::string settingsText = kDaySettings;

    // A fatal failure here keeps the test body from running, so a program that was not built is
    // reported once, by its path.
    void SetUp() override { ASSERT_TRUE(fs::exists(velkevnt())) << velkevnt(); }
    void write() {
        test::writeHostDirectory(fixture, dir.path);
        test::writeFileText(dir.path / "RAVUVADU.INI", settingsText);
        test::writeFileText(dir.path / "RAVUVADU.DAT", "22\r\n1\r\n");
        test::writeFileText(dir.path / "MAXHOPS.DAT", " 45\r\n");
    }
    test::RunResult run() { return test::runProgram(velkevnt(), dir.path, {}, kEnv); }
    std::string log() { return test::readFileText(dir.path / "RAVUVADU.LOG"); }
};

TEST_F(VelkevntTest, AWholeDayMatchesItsGoldenFiles) {
    write();
    const FileSnapshot before = snapshot(dir.path);
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const FileSnapshot after = snapshot(dir.path);

    expectGolden("velkevnt_day.screen.txt", maskElapsed(r.output));
    expectGolden("velkevnt_day.log.txt", maskElapsed(log()));
    expectGolden("velkevnt_day.changes.txt", joinLines(describeChanges(before, after)));
}

TEST_F(VelkevntTest, HelpListsItsFilesAndExitCodes) {
    // write() is not called, so the directory starts empty and the last check can demand that it
    // still is.
    const test::RunResult r = test::runProgram(velkevnt(), dir.path, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"VELKEVNT", "RAVUVADU.INI", "RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT",
                             "MAXHOPS.DAT", "TWSMF.DAT", "TWOPENG.DAT", "RAVUVADU.LOG", "99 "})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
    EXPECT_TRUE(fs::is_empty(dir.path)) << "--help touches no file";
}

TEST_F(VelkevntTest, OnADayItDoesNotRunItChangesNoGameFile) {
    // The clock stands at 25 December 2026, a Friday, which is day 6 when Sunday is 1. A list
    // holding only 1 therefore leaves the day out.
    settingsText = std::regex_replace(settingsText, std::regex("DaysToRun=1234567"), "DaysToRun=1");
    write();
    const FileSnapshot before = snapshot(dir.path);
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const GameFileKind& kind : gameFileKinds()) EXPECT_EQ(test::readFileBytes(dir.path / kind.fileName), before.at(kind.fileName));
    const auto lines = test::splitLines(maskElapsed(log()));
    const auto checking = std::find(lines.begin(), lines.end(), "\xC2\xBB Checking Day... ");
    ASSERT_NE(checking, lines.end()) << log();
    // Ensures that checking + 1 and checking + 2 below are still inside the list.
    ASSERT_GE(lines.end() - checking, 3);
    EXPECT_EQ(*(checking + 1), "\xC2\xBB Today is not the day to run...");
    EXPECT_EQ(*(checking + 2), "\xC2\xBB Elapsed Time: <ms> milliseconds...");
}

// Every file of the directory but the run log, whose lines each run adds.
FileSnapshot withoutLog(FileSnapshot files) {
    // The parameter is a copy, so the caller's snapshot keeps its log; erasing a name that is not
    // there does nothing.
    files.erase("RAVUVADU.LOG");
    return files;
}

// A game day is played once: a second run on it writes one line and changes no game or module
// file, also after the turn reset and with --quiet, until the nightly step moves the game on;
// --again plays it. Once with the aliens' own records telling (they end the day last on that
// day), once with RAVUVADU.DAY telling (every alien out of turns: only the restock passes run).
TEST_F(VelkevntTest, AGameDayIsPlayedOnceUntilTheNextDayOrAgain) {
    const std::string refusal = "The race has played game day 1000 already: nothing was done.";
    for (const bool outOfTurns : {false, true}) {
        SCOPED_TRACE(outOfTurns ? "every alien out of turns" : "the aliens play");
        // Both passes share one directory, so it is emptied first; a file left by the first pass
        // could otherwise decide the second. The universe is rebuilt for the same reason, as the
        // lines below alter it.
        for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove_all(entry.path());
        fixture = dayUniverse();
        fixture.users[5].setShipNumber(0);   // delayed as a death leaves an alien: without a ship
        // These four are the race's players. Number 7 has a similar alias but does not belong to
        // the race, so his turns stay.
        if (outOfTurns)
            for (std::size_t u : {1, 3, 5, 6}) fixture.users[u].setTurnsLeft(0);
        write();

        test::RunResult r = run();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_NE(r.output.find("Finished... "), std::string::npos) << r.output;
        EXPECT_EQ(fs::exists(dir.path / "RAVUVADU.DAY"), outOfTurns);
        if (outOfTurns) {
            EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.DAY"), "1000\r\n");
        }

        const FileSnapshot played = withoutLog(snapshot(dir.path));
        r = run();
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::vector<std::string> lines = test::splitLines(maskElapsed(r.output));
        // Guards the index below: with fewer than two lines the unsigned size() - 2 would wrap.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], refusal) << r.output;
        EXPECT_EQ(r.output.find("Checking Day"), std::string::npos) << r.output;
        EXPECT_EQ(withoutLog(snapshot(dir.path)), played);
        EXPECT_NE(log().find(refusal + "\r\n"), std::string::npos);

        const test::SplitRun quiet = test::runProgramSplit(velkevnt(), dir.path, {"--quiet"}, kEnv);
        EXPECT_EQ(quiet.exitCode, 0);
        // regex_match has to match the whole output, so a second line or any stray text fails the
        // test.
        EXPECT_TRUE(std::regex_match(quiet.out, std::regex("VELKEVNT: game day [0-9/]+: the race has played this game "
                                                           "day already: nothing was done; exit code 0(, [0-9]+ settings warnings?)?\n")))
            << quiet.out;
        EXPECT_EQ(withoutLog(snapshot(dir.path)), played);

        // The turn reset moves the aliens' last-on days back; the day stays played.
        ASSERT_EQ(test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {}, kEnv).exitCode, 0);
        // The reset itself rewrites game records, so the refused run after it is measured against
        // this new state and not against `played`.
        const FileSnapshot reset = withoutLog(snapshot(dir.path));
        r = run();
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(refusal), std::string::npos) << r.output;
        EXPECT_EQ(withoutLog(snapshot(dir.path)), reset);

        r = test::runProgram(velkevnt(), dir.path, {"--again"}, kEnv);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(" begins his rounds with "), std::string::npos) << r.output;
        // The greeting alone would not prove that anything was saved; a changed player file shows
        // that the repeated day reached the disk.
        EXPECT_NE(withoutLog(snapshot(dir.path)).at("TWUSER.DAT"), reset.at("TWUSER.DAT"));

        ASSERT_EQ(test::runProgram(test::programPath("tools/twnextday"), dir.path, {dir.path.string()}).exitCode, 0);
        r = run();
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(" begins his rounds with "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("already: nothing was done."), std::string::npos) << r.output;
    }
}

TEST_F(VelkevntTest, LaneFilesThatCannotBeMadeReadyEndTheRunWith99) {
    // The lane files were built for other special sectors, and special sector 15 cannot be
    // reached now: the rebuild misses a course.
    for (int slot = 1; slot <= 6; ++slot) {
        fixture.sectors[15].setWarp(slot, 0);
        // Only the warp that leads to 15 is cut; the others stay in their slots. Sector 16 keeps
        // its links to 17 and 22, so 15 is the one sector cut off.
        fixture.sectors[14].setWarp(slot, fixture.sectors[14].warp(slot) == 15 ? 0 : fixture.sectors[14].warp(slot));
        fixture.sectors[16].setWarp(slot, fixture.sectors[16].warp(slot) == 15 ? 0 : fixture.sectors[16].warp(slot));
    }
    write();
    test::writeFileText(dir.path / "FEDSPACE.DAT", "12\r\n");
    // The list names 1, 5 and 16 while the configuration has 1, 5 and 15, which is what makes
    // these files out of date.
    test::writeFileText(dir.path / "0&9PORTS.DAT", "   1\r\n   5\r\n  16\r\n");
    const FileSnapshot before = snapshot(dir.path);
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 99) << r.output;
    const auto lines = test::splitLines(log());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Unable to continue...");
    EXPECT_EQ(lines[lines.size() - 2], "Nothing was written: the game is as it was before this run.");
    // substr(0, 3) accepts a shorter line as well, so a wrong ending fails the comparison instead
    // of throwing.
    EXPECT_EQ(lines.back().substr(0, 3), "-=-") << "the log still gets its closing line";
    for (const GameFileKind& kind : gameFileKinds()) EXPECT_EQ(test::readFileBytes(dir.path / kind.fileName), before.at(kind.fileName));
}

TEST_F(VelkevntTest, AMissingHomeDataFileEndsTheRunWith1) {
    write();
    // Removed before the snapshot, so the state compared at the end is the one the run really
    // started from.
    fs::remove(dir.path / "RAVUVADU.DAT");
    const FileSnapshot before = snapshot(dir.path);
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("RAVUVADU.DAT"), std::string::npos);
    for (const GameFileKind& kind : gameFileKinds()) EXPECT_EQ(test::readFileBytes(dir.path / kind.fileName), before.at(kind.fileName));
}

}  // namespace
}  // namespace rv
