// twnextday: currentDay + 1, every other byte of TWCFIG.DAT kept; and what it refuses.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The four bytes after the record go into the input and the expected file alike, so the
// comparisons also catch a tool that cuts the file off after record 0.
std::vector<std::uint8_t> configFile(const ConfigRecord& c) {
    std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    for (std::uint8_t b : {0xde, 0xad, 0xbe, 0xef}) bytes.push_back(b);   // what follows record 0 stays too
    return bytes;
}

// The string is built from a range, so zero bytes inside the data are kept.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    test::writeFileText(file, std::string(bytes.begin(), bytes.end()));
}

TEST(Twnextday, AdvancesTheDayAndNothingElse) {
    struct Case {
        std::int16_t currentDay, startDay, expected;
    };
    // A current day of 0 counts from the start day: 9970 gives 9971. Day 32766 may still advance,
    // to the largest value of the signed 16-bit field.
    const Case cases[] = {{10000, 9970, 10001}, {0, 9970, 9971}, {32766, 1, 32767}};
    for (const Case& c : cases) {
        test::TempDir dir;
        const ConfigRecord before = test::makeConfig(c.currentDay, c.startDay);   // random bytes elsewhere
        writeBytes(dir.path / "TWCFIG.DAT", configFile(before));
        const test::ToolRun run = test::runTool("twnextday", dir.path, {dir.path.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The expected record is a copy, because another call to makeConfig would fill in other
        // random bytes.
        ConfigRecord expected = before;
        expected.setCurrentDay(c.expected);
        EXPECT_EQ(test::readFileBytes(dir.path / "TWCFIG.DAT"), configFile(expected)) << c.currentDay;
        EXPECT_NE(run.out.find(" -> " + std::to_string(c.expected)), std::string::npos) << run.out;
    }
}

TEST(Twnextday, RefusesAMissingShortOrLastDayConfiguration) {
    // One directory goes through three states in turn: no file, a short file, then a full one on
    // its last day.
    test::TempDir dir;
    test::ToolRun run = test::runTool("twnextday", dir.path, {dir.path.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;

    test::writeFileText(dir.path / "twcfig.dat", std::string(100, '\0'));   // found in any case
    run = test::runTool("twnextday", dir.path, {dir.path.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("too short"), std::string::npos) << run.err;
    EXPECT_EQ(test::readFileText(dir.path / "twcfig.dat"), std::string(100, '\0'));

    // Day 32767 has no successor in 16 bits, so the tool must refuse and leave the file as it was.
    const std::vector<std::uint8_t> last = configFile(test::makeConfig(32767));
    writeBytes(dir.path / "twcfig.dat", last);
    run = test::runTool("twnextday", dir.path, {dir.path.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("last day"), std::string::npos) << run.err;
    EXPECT_EQ(test::readFileBytes(dir.path / "twcfig.dat"), last);
}

}  // namespace
}  // namespace rv
