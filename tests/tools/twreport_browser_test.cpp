// twreport's page in a real browser: headless Chromium opens the page of a generated game after
// a few days of the race. The picture it takes is not blank, the map it draws holds exactly the
// territory and the sectors one warp from it, the chart's bars are the engine's own counts of
// each day, and the page asks for nothing outside itself.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <regex>
#include <set>

#include "support/installtree.h"
#include "support/platform.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The clock string in PlayedGame puts the day number after a literal 0, so values from 1 to 9
// work; 10 would build a three-digit day.
constexpr int kDays = 3;

// What the engine's quiet summary line counted on one game day.
struct DayCounts {
    int day = 0;
    int ports = 0, ships = 0, planets = 0;
};

// The words are a regular expression, so "ports? destroyed" finds both "1 port destroyed" and "12
// ports destroyed" and gives 1 or 12. A line without the phrase gives -1, which no bar's count can
// equal, so the comparison in the test fails.
int countBefore(const std::string& line, const std::string& words) {
    const std::regex pattern("([0-9]+) " + words);
    std::smatch m;
    return std::regex_search(line, m, pattern) ? std::stoi(m[1]) : -1;
}

std::int16_t currentDay(const fs::path& game) {
    return test::readRecords<ConfigRecord>(game / "TWCFIG.DAT").at(0).currentDay();
}

// A generated game with the race installed and kDays days played, each day's counts kept.
struct PlayedGame {
    test::TempDir root;
    fs::path game = root.path / "game";
    std::vector<DayCounts> days;

    // A constructor can't use the ASSERT macros, which return from the function, so failures are
    // only recorded here and the test checks HasFailure() before it uses the game.
    PlayedGame() {
        EXPECT_EQ(test::runProgram(test::programPath("tools/twmkuniverse"), root.path,
                                   {game.string(), "--sectors", "300", "--seed", "12"}).exitCode, 0);
        EXPECT_EQ(test::runProgram(test::programPath("installer/VELKINST"), game, {},
                                   {{"RAVUVADU_CLOCK", "2026-11-30T22:00:00"}, {"RAVUVADU_SEED", "40"}}).exitCode, 0);
        // The order matters: advance the game day, reset the turns, then run the engine. Both race
        // programs get the same clock and seed, 41 on the first day and 43 on the third.
        for (int d = 1; d <= kDays; ++d) {
            EXPECT_EQ(test::runProgram(test::programPath("tools/twnextday"), root.path, {game.string()}).exitCode, 0);
            const std::map<std::string, std::string> env{{"RAVUVADU_CLOCK", "2026-12-0" + std::to_string(d) + "T03:00:00"},
                                                         {"RAVUVADU_SEED", std::to_string(40 + d)}};
            EXPECT_EQ(test::runProgram(test::programPath("turnreset/VELKRSET"), game, {"--quiet"}, env).exitCode, 0);
            const test::RunResult engine = test::runProgram(test::programPath("engine/VELKEVNT"), game, {"--quiet"}, env);
            EXPECT_EQ(engine.exitCode, 0) << engine.output;
            // The day is read from the game's own config after the engine has run, because the
            // page's bars are looked up by that number and not by d.
            days.push_back({currentDay(game), countBefore(engine.output, "ports? destroyed"),
                            countBefore(engine.output, "ships? destroyed"), countBefore(engine.output, "planets? taken")});
        }
    }
};

// The territory as twreport's listing gives it.
std::set<int> listedTerritory(const std::string& listing) {
    std::set<int> sectors;
    bool inList = false;
    for (const std::string& line : test::splitLines(listing)) {
        if (line.rfind("Territory: ", 0) == 0) {
            inList = true;
            continue;
        }
        if (!inList) continue;
        // The first line without four leading spaces ends the list, so numbers in later parts of
        // the listing aren't taken for sectors.
        if (line.rfind("    ", 0) != 0) break;
        std::istringstream numbers(line);
        for (int s; numbers >> s;) sectors.insert(s);
    }
    return sectors;
}

std::set<int> sectorsAndNeighbours(const std::set<int>& territory, const std::vector<SectorRecord>& sectors) {
    std::set<int> shown = territory;
    // The loop walks the territory and not the growing result, so a neighbour's own warps aren't
    // followed and the set stays one warp deep.
    for (int t : territory)
        for (int slot = 1; slot <= kWarpSlots; ++slot) {
            const int w = sectors.at(static_cast<std::size_t>(t)).warp(slot);
            if (w >= 1 && w < static_cast<int>(sectors.size())) shown.insert(w);
        }
    return shown;
}

// Each smatch holds iterators into the text, so the string passed in must outlive the result. The
// pattern may be a temporary, as the results don't refer to it.
std::vector<std::smatch> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::smatch> all;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        all.push_back(*it);
    return all;
}

// A screenshot's pixels: an 8-bit RGB or RGBA PNG, inflated and unfiltered.
struct Picture {
    std::uint32_t width = 0, height = 0;
    std::set<std::uint32_t> colours;
};

// Reads four bytes, so the caller must see that at + 3 lies inside b. Widening a byte before its
// shift keeps values of 0x80 and more out of an int's sign bit.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

Picture readPng(const fs::path& file) {
    const std::vector<std::uint8_t> b = test::readFileBytes(file);
    Picture p;
    // 33 bytes are the 8-byte signature plus the header chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum. That makes the fixed offsets up to 25 below readable.
    if (b.size() < 33 || bigEndian(b, 12) != 0x49484452) {   // "IHDR"
        ADD_FAILURE() << file << " is no PNG";
        return p;
    }
    p.width = bigEndian(b, 16);
    p.height = bigEndian(b, 20);
    const int depth = b[24], type = b[25];
    EXPECT_EQ(depth, 8);
    EXPECT_TRUE(type == 2 || type == 6) << "colour type " << type;
    const std::size_t pixel = type == 6 ? 4 : 3;
    std::vector<std::uint8_t> packed;
    // A chunk is length, type, data and checksum, 12 bytes besides the data. The compressed stream
    // may be split over several chunks, so the pieces are joined before inflating.
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = bigEndian(b, at);
        if (bigEndian(b, at + 4) == 0x49444154) packed.insert(packed.end(), b.begin() + static_cast<long>(at + 8),
                                                              b.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    // A stored row is one filter byte and then stride bytes. At 1280 x 800 in RGB the stride is
    // 3840 and raw holds 800 * 3841 = 3,072,800 bytes.
    const std::size_t stride = p.width * pixel;
    std::vector<std::uint8_t> raw(p.height * (stride + 1));
    uLongf size = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    std::vector<std::uint8_t> row(stride), previous(stride, 0);
    for (std::size_t y = 0; y < p.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        for (std::size_t x = 0; x < stride; ++x) {
            // The filters predict from the same channel one pixel back, hence the step of pixel
            // bytes and not 1. Outside the picture the neighbours count as 0, which is also why
            // previous starts as zeros.
            const int a = x >= pixel ? row[x - pixel] : 0, up = previous[x], c = x >= pixel ? previous[x - pixel] : 0;
            int predicted = 0;
            if (filter == 1) predicted = a;
            else if (filter == 2) predicted = up;
            else if (filter == 3) predicted = (a + up) / 2;
            else if (filter == 4) {
                // The Paeth predictor takes whichever of left, up and upper left is closest to a +
                // up - c, ties going in that order. With a = 10, up = 20 and c = 10 the base is
                // 20, the distances are 10, 0 and 10, and up is chosen.
                const int base = a + up - c, pa = std::abs(base - a), pb = std::abs(base - up), pc = std::abs(base - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
            }
            // The sum wraps at 256, as the format requires: 200 + 100 is stored as 44.
            row[x] = static_cast<std::uint8_t>(in[x] + predicted);
        }
        for (std::size_t x = 0; x + 2 < stride; x += pixel)
            p.colours.insert(std::uint32_t{row[x]} << 16 | std::uint32_t{row[x + 1]} << 8 | row[x + 2]);
        // The next row predicts from reconstructed bytes, so the finished row is kept and not the
        // filtered input.
        previous = row;
    }
    return p;
}

// Chromium headless in a profile of its own, nothing of its own fetched where flags can stop it.
int runChromium(const fs::path& browser, const fs::path& work, const std::string& name, std::vector<std::string> args,
                const fs::path& output) {
    std::vector<std::string> flags{"--headless",       "--disable-gpu",   "--disable-quic",
                                   "--no-first-run",   "--disable-background-networking",
                                   "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + (work / ("profile-" + name)).string()};
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0) flags.push_back("--no-sandbox");
    flags.insert(flags.end(), args.begin(), args.end());
    return test::runProcess({browser, flags, work, {}, output, work / (name + ".err")});
}

TEST(TwreportBrowser, PageDrawsTheTerritoryAndItsNeighboursChartsTheDaysAndAsksForNothing) {
    fs::path browser = test::onPath("chromium");
    if (browser.empty()) browser = test::onPath("chromium-browser");
    ASSERT_FALSE(browser.empty()) << "no chromium on PATH: scripts/install-deps installs it";

    PlayedGame played;
    ASSERT_FALSE(testing::Test::HasFailure());
    const fs::path page = played.root.path / "race.htm";
    const test::ToolRun made = test::runTool("twreport", played.game, {"--html", page.string(), "."});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The expected territory comes from the plain listing and the sector file, so the page isn't
    // checked against itself.
    const test::ToolRun listing = test::runTool("twreport", played.game, {"."});
    ASSERT_EQ(listing.exitCode, 0);
    const std::set<int> territory = listedTerritory(listing.out);
    // A tiny territory would make the set comparisons below prove little.
    ASSERT_GT(territory.size(), 5u) << listing.out;
    const std::vector<SectorRecord> sectors = test::readRecords<SectorRecord>(played.game / "TWSECT.DAT");
    const std::set<int> expected = sectorsAndNeighbours(territory, sectors);
    ASSERT_GT(expected.size(), territory.size());

    const std::string url = "file://" + fs::absolute(page).string();
    const fs::path work = played.root.path;

    // The picture at 1280 x 800: many colours, not a blank or an error page.
    ASSERT_EQ(runChromium(browser, work, "shot", {"--window-size=1280,800", "--screenshot=" + (work / "shot.png").string(), url},
                          work / "shot.out"),
              0)
        << test::readFileText(work / "shot.err");
    const Picture shot = readPng(work / "shot.png");
    EXPECT_EQ(shot.width, 1280u);
    EXPECT_EQ(shot.height, 800u);
    EXPECT_GT(shot.colours.size(), 200u);

    // The document after its script ran, and every request the browser made meanwhile.
    const fs::path netLog = work / "net.json";
    // The time budget lets the page's script finish before the DOM is dumped to standard output,
    // which runChromium sends to dom.html.
    ASSERT_EQ(runChromium(browser, work, "dom",
                          {"--virtual-time-budget=10000", "--log-net-log=" + netLog.string(), "--dump-dom", url},
                          work / "dom.html"),
              0)
        << test::readFileText(work / "dom.err");
    const std::string dom = test::readFileText(work / "dom.html");

    std::set<int> drawn;
    for (const std::smatch& m : matches(dom, std::regex("<g class=\"sector [^\"]*\" data-sector=\"([0-9]+)\"")))
        EXPECT_TRUE(drawn.insert(std::stoi(m[1])).second) << "sector " << m[1] << " drawn twice";
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(dom.find("data-drawn=\"" + std::to_string(expected.size()) + "\""), std::string::npos);
    std::set<std::pair<int, int>> warps;
    for (int s : expected)
        for (int slot = 1; slot <= kWarpSlots; ++slot) {
            const int w = sectors.at(static_cast<std::size_t>(s)).warp(slot);
            // A warp and its return are one line on the map, so the pair is ordered: 9 to 4 and 4
            // to 9 both become (4, 9). Warps to a sector that isn't drawn are left out.
            if (w != s && expected.count(w) != 0) warps.insert({std::min(s, w), std::max(s, w)});
        }
    std::set<std::pair<int, int>> drawnWarps;
    for (const std::smatch& m : matches(dom, std::regex("data-warp=\"([0-9]+)-([0-9]+)\"")))
        drawnWarps.insert({std::stoi(m[1]), std::stoi(m[2])});
    EXPECT_EQ(drawnWarps, warps);

    // Each day's bars are the engine's counts of that day, and the week did something.
    std::map<std::pair<int, std::string>, int> bars;
    for (const std::smatch& m : matches(dom, std::regex("data-day=\"([0-9]+)\" data-kind=\"([a-z]+)\" data-count=\"([0-9]+)\"")))
        bars[{std::stoi(m[1]), m[2]}] = std::stoi(m[3]);
    int deeds = 0;
    for (const DayCounts& d : played.days) {
        // A missing bar counts as 0, so it passes for a day on which the engine counted nothing
        // and fails otherwise.
        const auto bar = [&](const char* kind) {
            auto it = bars.find({d.day, kind});
            return it == bars.end() ? 0 : it->second;
        };
        EXPECT_EQ(bar("ports"), d.ports) << "day " << d.day;
        EXPECT_EQ(bar("ships"), d.ships) << "day " << d.day;
        EXPECT_EQ(bar("planets"), d.planets) << "day " << d.day;
        deeds += d.ports + d.ships + d.planets;
    }
    EXPECT_GT(deeds, 0);

    // Nothing asked for by the page: its policy forbids it, and the network log holds only the
    // browser's own requests (no origin), none from the page (whose file origin is "null").
    EXPECT_NE(dom.find("default-src 'none'"), std::string::npos);
    const std::string log = test::readFileText(netLog);
    // The loop below passes if it finds no initiator, so an empty log has to fail here.
    ASSERT_NE(log.find("\"events\""), std::string::npos) << "no network log";
    for (const std::smatch& m : matches(log, std::regex("\"initiator\":\"([^\"]*)\"")))
        EXPECT_EQ(m[1].str(), "not an origin") << "a request made by the page";
}

}  // namespace
}  // namespace rv
