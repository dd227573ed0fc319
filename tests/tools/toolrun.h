// Runs a built tool with its standard output and standard error kept apart, and reads a game
// directory back whole.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace rv::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const std::string& tool, const fs::path& dir, const std::vector<std::string>& args) {
    const fs::path program = programPath("tools/" + tool);
    const fs::path outFile = dir / ".tool-out";
    const fs::path errFile = dir / ".tool-err";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (std::freopen(outFile.c_str(), "w", stdout) == nullptr || std::freopen(errFile.c_str(), "w", stderr) == nullptr)
            _exit(127);
        std::freopen("/dev/null", "r", stdin);
        std::vector<std::string> copies = args;
        std::string path = program.string();
        std::vector<char*> argv{path.data()};
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readFileText(outFile);
    run.err = readFileText(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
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

inline constexpr const char* kGameFileNames[] = {"TWCFIG.DAT", "TWUSER.DAT", "TWSHIP.DAT", "TWPLAN.DAT", "TWSECT.DAT",
                                                 "TWPORT.DAT", "TWCORP.DAT", "TWSMF.DAT", "TWOPENG.DAT"};

// The bytes of every game file in a directory, by name.
inline std::map<std::string, std::vector<std::uint8_t>> gameFileBytes(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> bytes;
    for (const char* name : kGameFileNames) bytes[name] = readFileBytes(dir / name);
    return bytes;
}

}  // namespace rv::test
