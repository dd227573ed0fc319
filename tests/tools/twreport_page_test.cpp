// twreport --html, --ansi and --ascii on a small game: the bulletin decoded back into its grid of
// characters and colours against its golden file, the page's game texts escaped, the game
// files left as they were, and wrong use and an unwritable file refused.
#include <gtest/gtest.h>

#include "engine/noticetexts.h"
#include "frame/cp437.h"
#include "hostfiles/config.h"
#include "support/golden.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRaceCorp = "THE VELKARI PROVISIONAL GOVERNMENT";
// This belongs to index 2 of the corps in smallGame(), and the race's players carry that 2 as
// their corporation number; the three have to change together.
constexpr std::int16_t kRaceCode = -12;   // corporation record 2
// A planet name that would become a live element if the page wrote it unescaped.
constexpr const char* kTrap = "<img src=x onerror=alert(1)>";

UserRecord player(const std::string& realName, const std::string& alias, std::int16_t corp, std::int16_t sector,
                  std::int16_t ship) {
    UserRecord u = test::makePlayer(realName, alias, 1000, 30);
    u.setCorpNumber(corp);
    u.setSectorNumber(sector);
    u.setShipNumber(ship);
    u.setTimesKilled(1);
    return u;
}

SectorRecord sector(const std::vector<std::int16_t>& warps, const std::string& nebula = "", const std::string& beacon = "",
                    const test::SectorDefences& d = {}) {
    SectorRecord s = test::makeSector(warps, nebula, beacon);
    test::setDefences(s, d);
    return s;
}

// Works on a copy, so the caller's config keeps its own current day while gameDateText() renders
// another one.
NoticeStamp stampOn(const ConfigRecord& config, std::int16_t day) {
    ConfigRecord c = config;
    c.setCurrentDay(day);
    return {"03:00:00 AM", gameDateText(c)};
}

// The callers build the text from the same stamp whose date goes into the record's date field, so
// both name one day.
JournalRecord entry(const std::string& text, const NoticeStamp& at) {
    JournalRecord j = test::makeJournalEntry(text);
    j.setEntryDate(at.date);
    return j;
}

MessageRecord message(std::int16_t to, std::int16_t from, const std::string& text, const NoticeStamp& at) {
    MessageRecord m = test::makeMessage(to, from, text);
    m.setSentDate(at.date);
    return m;
}

// Eight sectors in a line, 5 (the home) also warping to FedSpace's sector 1; 4 to 6 the race's.
test::HostFixture smallGame() {
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    // Index 0 is blank here and in the corps, ships, sectors, planets and messages, so an index is
    // the record number other records refer to. Player 1 flies ship 2 and ship 2 names owner 1;
    // such pairs have to be changed together.
    f.users = {UserRecord{},
               player("Jane Trader", "Starhawk", 1, 7, 2),
               player("Ta Morev", "VELKARI1", 2, 5, 1),
               player("Ilmar Tost", "VELKARI2", 2, 6, 4),
               player("Sam \x1b[2J<b>&\"'", "Dust \x1b[5mDevil", 0, 3, 3)};
    f.corps = {CorpRecord{}, test::makeCorp("Galactic Guild", "Starhawk"), test::makeCorp(kRaceCorp, "Ta Morev")};
    // The first ship's name carries a terminal escape and a closing script tag, which the page
    // test looks for in their harmless form.
    f.ships = {ShipRecord{}, test::makeShip("Sorvek-1\x1b[5m</script>", 5, 5, 2), test::makeShip("Lucky Strike", 1, 7, 1),
               test::makeShip("Old Wake", 2, 3, 4), test::makeShip("Sorvek-2", 3, 6, 3)};
    // The warps run both ways. Sectors 1, 3 and 7 are one warp from the territory and 2 and 8 are
    // two away, which lets the page test check that the map stops at one.
    f.sectors = {SectorRecord{},
                 sector({2, 5}),
                 sector({1, 3}),
                 sector({2, 4}, "Vesta"),
                 sector({3, 5}, "Morvath Drift", "< VELKARI SPACE >", {40, kRaceCode, 0, 0, 0, 0}),
                 sector({4, 6, 1}, "Morvath Drift", "< VELKARI HOME SECTOR >", {1000000, kRaceCode, 250, 20, kRaceCode, 0}),
                 sector({5, 7}, "Morvath Drift", "< VELKARI SPACE >", {1500, kRaceCode, 50, 10, kRaceCode, 0}),
                 sector({6, 8}),
                 sector({7})};
    // The trap planet is owned by the race but was made by a human and lies outside the territory,
    // so its owner is what has to bring it into the page's table.
    f.planets = {PlanetRecord{}, test::makePlanet("MIRAX", kRaceCorp, 5, kRaceCode), test::makePlanet(kTrap, "Starhawk", 7, kRaceCode),
                 test::makePlanet("Terra", "Starhawk", 7, 1)};
    // Day 999 is left without entries, so the chart has to show an idle day between two busy ones.
    const NoticeStamp d998 = stampOn(f.config, 998), d1000 = stampOn(f.config, 1000);
    f.journal = {entry(portDestroyedJournal("Ta Morev", 8, d998), d998),
                 entry(shipDestroyedJournal("Ta Morev", "Jane Trader", 1, d998), d998),
                 entry(shipAttackJournal("Ilmar Tost", d998), d998),
                 entry(planetCapturedText("Ilmar Tost", kTrap, d1000), d1000),
                 entry(shipDestroyedJournal("Ilmar Tost", "Galactic Guild", 2, d1000), d1000),
                 entry(portDestroyedJournal("Jane Trader", 2, d1000), d1000),   // a human's deed: not the race's
                 entry(mineKillJournal("Ta Morev", 5, d1000), d1000)};
    f.messages = {MessageRecord{}, message(1, 0, shipDestroyedMessage("Ta Morev", 1, d998), d998),
                  message(1, 0, planetCapturedText("Ilmar Tost", kTrap, d1000), d1000),
                  message(4, 2, "Nice try human", d1000), message(2, 0, "to a race player", d1000)};
    return f;
}

// A bulletin as a terminal shows it: each cell's character and its colours after the SGR
// sequences before it (foreground 0-15 with bright as +8, background 0-7).
struct Grid {
    std::vector<std::string> chars;
    std::vector<std::string> foreground, background;
};

Grid decodeBulletin(const std::string& bytes) {
    Grid g;
    // Colours carry over from one row to the next, as on a terminal, so this state isn't reset at
    // a line end. It starts as colour 7 on 0, the same as after a reset.
    int fg = 7, bg = 0;
    bool bright = false;
    std::string chars, fore, back;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1b') {
            EXPECT_EQ(bytes.substr(i + 1, 1), "[") << "a sequence other than CSI at byte " << i;
            const std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
            EXPECT_NE(end, std::string::npos);
            EXPECT_EQ(bytes[end], 'm') << "a sequence other than SGR at byte " << i;
            // The added semicolon ends the last parameter too: "1;33" is read as 1 and 33, bright
            // and foreground 3, which gives the cell colour 'b' (3 + 8 = 11). A sequence without
            // parameters becomes one empty parameter, read as 0, a reset.
            std::string params = bytes.substr(i + 2, end - i - 2) + ";";
            for (std::size_t at = 0, next; (next = params.find(';', at)) != std::string::npos; at = next + 1) {
                const int p = next == at ? 0 : std::stoi(params.substr(at, next - at));
                if (p == 0) fg = 7, bg = 0, bright = false;
                else if (p == 1) bright = true;
                else if (p >= 30 && p <= 37) fg = p - 30;
                else if (p >= 40 && p <= 47) bg = p - 40;
                else ADD_FAILURE() << "SGR parameter " << p;
            }
            // Leaves i on the final 'm'; the loop's own increment steps past it, so a sequence
            // takes up no cell.
            i = end;
        } else if (c == '\r') {
            // The CR stores the row and the LF after it is skipped, so an LF that reaches the last
            // branch is a lone one.
            EXPECT_EQ(bytes.substr(i, 2), "\r\n") << "a CR without LF at byte " << i;
            g.chars.push_back(chars);
            g.foreground.push_back(fore);
            g.background.push_back(back);
            chars.clear(), fore.clear(), back.clear();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "an LF without CR at byte " << i;
            EXPECT_GE(static_cast<unsigned char>(c), 32) << "a control byte at " << i;
            chars += c;
            // One hexadecimal digit per cell keeps the colour rows as long as the text row, so the
            // columns line up in the golden file.
            fore += "0123456789abcdef"[fg + (bright ? 8 : 0)];
            back += static_cast<char>('0' + bg);
        }
    }
    // A row is stored when its CR arrives, so characters left over here belong to an unfinished
    // line.
    EXPECT_TRUE(chars.empty()) << "the last line has no CR LF";
    return g;
}

std::string gridText(const Grid& g) {
    std::string out;
    for (std::size_t r = 0; r < g.chars.size(); ++r) {
        // Row numbers have two digits: r = 0 gives "01" and r = 9 gives "10".
        const std::string row = (r < 9 ? "0" : "") + std::to_string(r + 1);
        // The text becomes UTF-8 so the golden file can be read in an editor, and the closing bar
        // makes trailing spaces visible.
        out += std::string("text ") + row + " |" + cp437ToUtf8(g.chars[r]) + "|\n";
        out += std::string("fore ") + row + " |" + g.foreground[r] + "|\n";
        out += std::string("back ") + row + " |" + g.background[r] + "|\n";
    }
    return out;
}

TEST(TwreportPage, BulletinIsItsGoldenGridAndThePlainOneTheSameWithoutColour) {
    test::TempDir dir;
    test::writeHostDirectory(smallGame(), dir.path);
    // The bulletins are written into the game directory itself, so this snapshot is compared after
    // the run to show that the game files there didn't change.
    const auto before = test::gameFileBytes(dir.path);
    const test::ToolRun run =
        test::runTool("twreport", dir.path, {"--ansi", "race.ans", "--ascii", "race.asc", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(test::gameFileBytes(dir.path), before);

    const std::string ansi = test::readFileText(dir.path / "race.ans");
    const Grid grid = decodeBulletin(ansi);
    // 24 rows of at most 79 columns fit an 80 x 25 screen without scrolling or wrapping at the
    // last column.
    EXPECT_LE(grid.chars.size(), 24u);
    for (const std::string& row : grid.chars) EXPECT_LE(row.size(), 79u) << row;
    test::expectGolden(fs::path(__FILE__).parent_path() / "golden" / "twreport_bulletin.txt", gridText(grid));

    // The plain bulletin: no escape at all, and the same rows with bars and rules in ASCII.
    const std::string ascii = test::readFileText(dir.path / "race.asc");
    EXPECT_EQ(ascii.find('\x1b'), std::string::npos);
    // Decoding the plain file with the same function also checks its CR LF line ends and control
    // bytes; after that just the characters are compared.
    const Grid plain = decodeBulletin(ascii);
    ASSERT_EQ(plain.chars.size(), grid.chars.size());
    for (std::size_t r = 0; r < grid.chars.size(); ++r) {
        std::string expected = grid.chars[r];
        // In code page 437, 0xDB is the full block and 0xC4 the horizontal line. The other
        // characters must be identical in both bulletins.
        for (char& c : expected) c = c == '\xDB' ? '#' : c == '\xC4' ? '-' : c;
        EXPECT_EQ(plain.chars[r], expected);
    }
}

TEST(TwreportPage, PageHoldsTheGameTextsAsTextAndNeedsNothingOutside) {
    test::TempDir dir;
    test::writeHostDirectory(smallGame(), dir.path);
    const auto before = test::gameFileBytes(dir.path);
    const test::ToolRun run = test::runTool("twreport", dir.path, {"--html", "race.htm", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::gameFileBytes(dir.path), before);
    const std::string page = test::readFileText(dir.path / "race.htm");
    // A second run writes the same page over the first, through a name of its own that goes.
    test::writeFileText(dir.path / "race.htm", "an older page");
    ASSERT_EQ(test::runTool("twreport", dir.path, {"--html", "race.htm", dir.path.string()}).exitCode, 0);
    EXPECT_EQ(test::readFileText(dir.path / "race.htm"), page);
    EXPECT_FALSE(fs::exists(dir.path / "race.htm.tmp"));

    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"), std::string::npos);
    // The planet's name as text in its table and as an escaped string in the map's data; the
    // ship's name closes no script.
    EXPECT_EQ(page.find("<img src=x"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;img src=x onerror=alert(1)&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("\"name\":\"\\u003cimg src=x onerror=alert(1)\\u003e\""), std::string::npos);
    // The escape byte comes out as '?', while the printable rest of the name is kept.
    EXPECT_NE(page.find("\"Sorvek-1?[5m\\u003c/script\\u003e\""), std::string::npos);
    // Counts closing tags: a game text that ended a script early would raise the number above
    // three.
    std::size_t scripts = 0;
    for (std::size_t at = page.find("</script>"); at != std::string::npos; at = page.find("</script>", at + 1)) ++scripts;
    EXPECT_EQ(scripts, 3u);
    EXPECT_EQ(page.find('\x1b'), std::string::npos);
    // The map's data: the territory 4 to 6 and the sectors one warp from it, with the warps among them.
    EXPECT_NE(page.find("\"warps\":[[1,5],[3,4],[4,5],[5,6],[6,7]]"), std::string::npos) << page;
    // Sector 5 is marked as home and not as plain territory, and sector 1 carries the FedSpace
    // flag.
    for (const char* s : {"{\"n\":1,\"kind\":\"neighbour\",\"fed\":true", "{\"n\":3,\"kind\":\"neighbour\"",
                          "{\"n\":4,\"kind\":\"territory\"", "{\"n\":5,\"kind\":\"home\"", "{\"n\":6,\"kind\":\"territory\"",
                          "{\"n\":7,\"kind\":\"neighbour\""})
        EXPECT_NE(page.find(s), std::string::npos) << s;
    // Sectors 2 and 8 are two warps from the territory. The comma in the search ends the number,
    // so a sector 20 wouldn't match.
    EXPECT_EQ(page.find("{\"n\":2,"), std::string::npos);
    EXPECT_EQ(page.find("{\"n\":8,"), std::string::npos);
    // Day 998: a port and Jane Trader's ship (a player killed); day 1000: a planet and a
    // corporation's ship. The human's port and the race's lost ship are no deeds of the race.
    EXPECT_NE(page.find("data-day=\"998\" data-kind=\"ports\" data-count=\"1\""), std::string::npos);
    EXPECT_NE(page.find("data-day=\"998\" data-kind=\"players\" data-count=\"1\""), std::string::npos);
    // A day without deeds still gets a bar, with a count of 0.
    EXPECT_NE(page.find("data-day=\"999\" data-kind=\"ships\" data-count=\"0\""), std::string::npos);
    EXPECT_NE(page.find("data-day=\"1000\" data-kind=\"ports\" data-count=\"0\""), std::string::npos);
    EXPECT_NE(page.find("data-day=\"1000\" data-kind=\"planets\" data-count=\"1\""), std::string::npos);
    EXPECT_NE(page.find("data-day=\"1000\" data-kind=\"ships\" data-count=\"1\""), std::string::npos);
    // The corporation's ship destroyed on this day counts under ships and not as a player killed.
    EXPECT_NE(page.find("data-day=\"1000\" data-kind=\"players\" data-count=\"0\""), std::string::npos);
}

TEST(TwreportPage, WrongUseAndAFileThatCannotBeWrittenAreRefused) {
    test::TempDir dir;
    test::writeHostDirectory(smallGame(), dir.path);
    // The four cases are an option without its file, the same with the option last, one option
    // given twice, and no game directory.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--html"}, {dir.path.string(), "--ansi"},
                                                 {"--html", "a", "--html", "b", dir.path.string()}, {"--ascii", "a"}}) {
        const test::ToolRun run = test::runTool("twreport", dir.path, args);
        EXPECT_EQ(run.exitCode, 2) << args.size();
        EXPECT_NE(run.err.find("Usage: twreport"), std::string::npos);
    }
    // The use is well formed but the parent directory doesn't exist, so the exit code is 1 and not
    // the 2 of wrong use.
    const test::ToolRun unwritable =
        test::runTool("twreport", dir.path, {"--html", (dir.path / "no" / "race.htm").string(), dir.path.string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    // Two of the refused calls named this file, so its absence shows that they were refused before
    // writing it.
    EXPECT_FALSE(fs::exists(dir.path / "a"));
}

}  // namespace
}  // namespace rv
