#include "gamebench.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "batch/batchprogram.h"
#include "engine/driver.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "installer/installer.h"
#include "uninstaller/uninstaller.h"

namespace rv::bench {

namespace {

// The root of the scratch directories, removed when the benchmark ends.
struct ScratchRoot {
    fs::path path;
    ScratchRoot() {
        std::string pattern = (fs::temp_directory_path() / "rvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

[[noreturn]] void giveUp(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every day of the week a day that runs and restocks; the game in the current directory.
void prepareSettings(const fs::path& dir) {
    std::istringstream in(readFile(dir / "RAVUVADU.INI"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PathToTW=", 0) == 0) line = "PathToTW=\r";
        if (line.rfind("DaysToRun=", 0) == 0) line = "DaysToRun=1234567\r";
        if (line.rfind("DaysToRestock=", 0) == 0) line = "DaysToRestock=1234567\r";
        out += line + "\n";
    }
    std::ofstream(dir / "RAVUVADU.INI", std::ios::binary) << out;
}

BatchProgram batchProgram(RaceProgram program) {
    BatchProgram b;
    b.reservesWarpTable = true;
    switch (program) {
    case RaceProgram::Install:
        b.info = {"VELKINST", "", "", ""};
        b.installerTitle = true;
        b.freshLog = true;
        b.textWindow = true;
        break;
    case RaceProgram::Engine: b.info = {"VELKEVNT", "", "", ""}; break;
    case RaceProgram::Uninstall:
        b.info = {"VELKUNIN", "", "", ""};
        b.installerTitle = true;
        b.textWindow = true;
        b.readsParameters = true;
        break;
    }
    return b;
}

BatchWork batchWork(RaceProgram program) {
    switch (program) {
    case RaceProgram::Install: return runInstaller;
    case RaceProgram::Engine: return RunEngine;
    case RaceProgram::Uninstall: return runUninstaller;
    }
    return {};
}

// Standard input, output and error pointed elsewhere for the length of a run in this process.
struct RedirectedStreams {
    int saved[3] = {-1, -1, -1};
    RedirectedStreams() {
        std::fflush(nullptr);
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        for (int fd = 0; fd < 3; ++fd) {
            saved[fd] = ::dup(fd);
            ::dup2(fd == 0 ? in : out, fd);
        }
        ::close(in);
        ::close(out);
    }
    ~RedirectedStreams() {
        std::fflush(nullptr);
        for (int fd = 0; fd < 3; ++fd) {
            ::dup2(saved[fd], fd);
            ::close(saved[fd]);
        }
    }
};

// A session on the game in dir, its files not yet open, that never writes.
void startReadingSession(GameSession& game, const fs::path& dir) {
    game.mode = OpenMode::ReadOnly;
    game.directory = normaliseGamePath(dir.string());
}

}  // namespace

void fixSeedAndClock() {
    ::setenv("RAVUVADU_SEED", kRunSeed, 1);
    ::setenv("RAVUVADU_CLOCK", kRunClock, 1);
    ::setenv("NO_COLOR", "1", 1);
}

fs::path scratchDirectory(const std::string& name) {
    static const ScratchRoot root;
    const fs::path dir = root.path / name;
    fs::create_directories(dir);
    return dir;
}

const fs::path& generatedUniverse() {
    static const fs::path dir = [] {
        const fs::path made = scratchDirectory("generated");
        fs::remove_all(made);
        const int code = runTool(RV_TWMKUNIVERSE_PATH,
                                 {made.string(), "--sectors", "5000", "--planets", "1000", "--ships", "2000",
                                  "--players", "200", "--corps", "20", "--seed", "7"},
                                 scratchDirectory("."));
        if (code != 0) giveUp("twmkuniverse failed with exit code " + std::to_string(code));
        prepareSettings(made);
        std::ofstream(made / "MAXHOPS.DAT", std::ios::binary) << "255\r\n";
        return made;
    }();
    return dir;
}

const fs::path& installedUniverse() {
    static const fs::path dir = [] {
        const fs::path installed = scratchDirectory("installed");
        copyGameDirectory(generatedUniverse(), installed);
        const int code = runTool(programPath(RaceProgram::Install), {}, installed);
        if (code != 0) giveUp("VELKINST failed with exit code " + std::to_string(code));
        return installed;
    }();
    return dir;
}

void copyGameDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

std::map<std::string, std::string> directoryContents(const fs::path& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "RAVUVADU.LOG") contents[name] = readFile(entry.path());
    }
    return contents;
}

int runTool(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(126);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int runInThisProcess(RaceProgram program, const fs::path& dir, bool dryRun) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    int code = -1;
    {
        RedirectedStreams quiet;
        std::string name = batchProgram(program).info.name;
        std::string dry = "--dry-run";
        char* argv[] = {name.data(), dryRun ? dry.data() : nullptr, nullptr};
        code = runBatchProgram(batchProgram(program), dryRun ? 2 : 1, argv, batchWork(program));
    }
    fs::current_path(before);
    return code;
}

const char* programPath(RaceProgram program) {
    switch (program) {
    case RaceProgram::Install: return RV_VELKINST_PATH;
    case RaceProgram::Engine: return RV_VELKEVNT_PATH;
    case RaceProgram::Uninstall: return RV_VELKUNIN_PATH;
    }
    return "";
}

std::int64_t readEverySectorOnce(const fs::path& dir) {
    GameSession game;
    startReadingSession(game, dir);
    openGameFile(game, GameFile::Sector);
    const std::int32_t sectors = gameRecordCount(game, GameFile::Sector);
    for (std::int32_t k = 0; k < sectors; ++k) ReadSector(game, k, game.sector);
    closeGameFile(game, GameFile::Sector);
    return sectors;
}

std::int64_t readEveryRecordOnce(const fs::path& dir) {
    GameSession game;
    startReadingSession(game, dir);
    OpenHostFiles(game);
    std::int64_t records = 0;
    auto readAll = [&](GameFile file, auto read) {
        const std::int32_t count = gameRecordCount(game, file);
        for (std::int32_t k = 0; k < count; ++k) read(k);
        records += count;
    };
    readAll(GameFile::User, [&](std::int32_t k) { ReadUser(game, k, game.user); });
    readAll(GameFile::Ship, [&](std::int32_t k) { ReadShip(game, k, game.ship); });
    readAll(GameFile::Planet, [&](std::int32_t k) { ReadPlanet(game, k, game.planet); });
    readAll(GameFile::Sector, [&](std::int32_t k) { ReadSector(game, k, game.sector); });
    readAll(GameFile::Port, [&](std::int32_t k) { ReadPort(game, k, game.port); });
    readAll(GameFile::Corp, [&](std::int32_t k) { ReadCorp(game, k, game.corp); });
    readAll(GameFile::Message, [&](std::int32_t k) { ReadMessage(game, k, game.message); });
    JournalRecord entry;
    readAll(GameFile::Journal, [&](std::int32_t k) { readRecord(game, GameFile::Journal, "ReadJournal", k, entry); });
    CloseHostFiles(game);
    return records;
}

void reportRatio(benchmark::State& state, const Tally& tally) {
    using benchmark::Counter;
    state.counters["yardstick_ms"] = Counter(tally.yardstickSeconds * 1e3, Counter::kAvgIterations);
    state.counters["ratio"] = tally.yardstickSeconds > 0 ? tally.workSeconds / tally.yardstickSeconds : 0;
    if (tally.workCounted)
        state.counters["file_ops"] = Counter(static_cast<double>(tally.workOperations), Counter::kAvgIterations);
    state.counters["yardstick_ops"] = Counter(static_cast<double>(tally.yardstickOperations), Counter::kAvgIterations);
    state.counters["records"] = Counter(static_cast<double>(tally.yardstickRecords), Counter::kAvgIterations);
}

}  // namespace rv::bench
