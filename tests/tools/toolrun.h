// Runs a built tool with its standard output and standard error kept apart, and reads a game
// directory back whole.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace rv::test {

using ToolRun = SplitRun;

inline ToolRun runTool(const std::string& tool, const fs::path& dir, const std::vector<std::string>& args) {
    return runProgramSplit(programPath("tools/" + tool), dir, args);
}

// Every record of every game file in a directory.
inline HostFixture readGameFiles(const fs::path& dir) {
    HostFixture g;
    const std::vector<ConfigRecord> config = readRecords<ConfigRecord>(dir / "TWCFIG.DAT");
    if (!config.empty()) g.config = config[0];
    g.users = readRecords<UserRecord>(dir / "TWUSER.DAT");
    g.ships = readRecords<ShipRecord>(dir / "TWSHIP.DAT");
    g.planets = readRecords<PlanetRecord>(dir / "TWPLAN.DAT");
    g.sectors = readRecords<SectorRecord>(dir / "TWSECT.DAT");
    g.ports = readRecords<PortRecord>(dir / "TWPORT.DAT");
    g.corps = readRecords<CorpRecord>(dir / "TWCORP.DAT");
    g.messages = readRecords<MessageRecord>(dir / "TWSMF.DAT");
    g.journal = readRecords<JournalRecord>(dir / "TWOPENG.DAT");
    return g;
}

}  // namespace rv::test
