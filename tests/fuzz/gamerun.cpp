/*
 * Runs the installer, engine or uninstaller in-process on a small universe whose records the
 * fuzzer's bytes have overwritten. Outside tools build the universe once for each kind of run, and
 * it is then kept in memory as a map from file name to bytes. Each run patches a copy, writes it
 * to the scratch directory and starts the program's work there. Three checks watch the result:
 * every game file write as it happens, the exit code of a failure, and the file sizes at the end.
 */
#include "gamerun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "frame/failure.h"
#include "storage/fileops.h"
#include "frame/random.h"
#include "fuzzsupport.h"
#include "hostfiles/config.h"
#include "hostfiles/recordkinds.h"
#include "hostfiles/session.h"
#include "installer/installer.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"
#include "support/platform.h"
#include "uninstaller/uninstaller.h"

namespace rv::fuzz {

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Runs a built program in dir and waits for it; its exit code.
int runTool(const std::string& program, const fs::path& dir, const std::vector<std::string>& args) {
    test::ProcessRun run;
    run.program = program + RV_EXECUTABLE_SUFFIX;
    run.args = args;
    run.directory = dir;
    run.env = {{"RAVUVADU_SEED", "7"}};
    return test::runProcess(run);
}

// Keyed by bare file name, so the set can be written into another directory later. Subdirectories
// are skipped.
Files readFiles(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// The settings the runs use: the game in the current directory, short days, three leaders.
void shortenDays(const fs::path& ini) {
    std::ifstream in(ini, std::ios::binary);
    std::string text, line;
    // getline removes only the line feed, so untouched lines keep their carriage return and the
    // replacements must bring their own.
    while (std::getline(in, line)) {
        if (line.rfind("PathToTW=", 0) == 0) line = "PathToTW=\r";
        if (line.rfind("TurnsPerDay=", 0) == 0) line = "TurnsPerDay=12\r";
        if (line.rfind("AllowAllToPlay=", 0) == 0) line = "AllowAllToPlay=3\r";
        text += line + "\n";
    }
    // Closed first because the same file is opened again for writing, which empties it.
    in.close();
    std::ofstream(ini, std::ios::binary) << text;
}

// The universe the runs start from, built once.
const Files& baseGame(GameRun run) {
    // A map's entries do not move when others are added, so the references handed out stay valid.
    static std::map<GameRun, Files> built;
    const auto found = built.find(run);
    if (found != built.end()) return found->second;
    const fs::path dir = fs::path(scratchDirectory()) / (run == GameRun::Install ? "generated" : "installed");
    const std::string binaries = RV_BINARY_DIR;
    if (runTool(binaries + "/tools/twmkuniverse", scratchDirectory(),
                {dir.string(), "--sectors", "100", "--players", "6", "--planets", "8", "--ships", "8", "--free", "8",
                 "--seed", "14", "--force"}) != 0)
        fault("twmkuniverse failed", __FILE__, __LINE__);
    // Edited before VELKINST is started, so the installation runs with these settings in place and
    // the stored copy holds them.
    shortenDays(dir / "RAVUVADU.INI");
    if (run != GameRun::Install && runTool(binaries + "/installer/VELKINST", dir, {}) != 0)
        fault("VELKINST failed on the generated universe", __FILE__, __LINE__);
    return built[run] = readFiles(dir);
}

// The bytes 01 05 00 02 AA BB CC pick the file at index 1, offset 5 and a length of 3, and
// overwrite bytes 5 to 7. Positions wrap at the end of the file, so a patch never changes a size,
// which checkSizes relies on. A last patch is shortened to the bytes that are left, and fewer than
// 4 trailing bytes are ignored.
void applyPatches(Files& files, const std::uint8_t* data, std::size_t size) {
    while (size >= 4) {
        const GameFileKind& kind = gameFileKinds()[data[0] % gameFileKinds().size()];
        std::vector<std::uint8_t>& bytes = files[kind.fileName];
        const std::size_t offset = static_cast<std::size_t>(data[1] | (data[2] << 8));
        std::size_t length = static_cast<std::size_t>(data[3] % 16) + 1;
        data += 4;
        size -= 4;
        if (length > size) length = size;
        // The test for empty also keeps the modulo from dividing by zero.
        for (std::size_t i = 0; i < length && !bytes.empty(); ++i) bytes[(offset + i) % bytes.size()] = data[i];
        data += length;
        size -= length;
    }
}

void writeFiles(const Files& files) {
    // What the last run created or left is taken away first.
    for (const auto& entry : fs::directory_iterator(scratchDirectory()))
        if (entry.is_regular_file()) fs::remove(entry.path());
    for (const auto& [name, bytes] : files) writeFile(name.c_str(), bytes.data(), bytes.size());
}

// The exit codes the programs have.
bool isProgramExitCode(int code) {
    static const std::set<int> codes{1, 2, 4, 5, 6, 7, 8, 9, 11, 99};
    return codes.count(code) != 0;
}

// Every write a run makes to a game file is one whole record at a record's place.
void checkWholeRecordWrite(const std::string& path, off_t offset, const void*, std::size_t size) {
    // Names outside the table pass unchecked. For a record of 100 bytes, a write of 100 at offset
    // 200 passes and one at 250 fails. The configuration is a single record, so its only place is
    // 0.
    const std::string name = fs::path(path).filename().string();
    for (const GameFileKind& kind : gameFileKinds()) {
        if (name != kind.fileName) continue;
        FUZZ_CHECK(size == kind.recordSize);
        FUZZ_CHECK(offset % static_cast<off_t>(kind.recordSize) == 0);
        if (kind.id == KindId::Config) FUZZ_CHECK(offset == 0);
    }
}

// Kinds marked as appended may grow by whole records but not shrink; the others must keep their
// exact size.
void checkSizes(const Files& before) {
    for (const GameFileKind& kind : gameFileKinds()) {
        const std::size_t was = before.at(kind.fileName).size();
        const std::size_t now = fileSize(kind.fileName);
        if (kind.appended)
            FUZZ_CHECK(now >= was && (now - was) % kind.recordSize == 0);
        else
            FUZZ_CHECK(now == was);
    }
}

}  // namespace

void runPatchedGame(GameRun run, const std::uint8_t* data, std::size_t size) {
    enterScratchDirectory();
    // The null device ends at once, so a prompt reads end of file and cannot leave the fuzzer
    // waiting.
    static std::FILE* noAnswer = std::fopen(test::nullDevice(), "r");
    // A copy, so that patches do not carry over into the stored universe and the next run.
    Files files = baseGame(run);
    applyPatches(files, data, size);
    writeFiles(files);

    // The same seed every time, so an input that fails will fail again when replayed.
    seedRandomWith(7);
    GameSession game;
    Settings settings;
    loadSettings(game.storage, settings);
    Navigation nav;
    nav.promptInput = noAnswer;
    // The start-up's own refusals, as the program runner makes them.
    if (!OpenConfig(game, settings) || game.config.sectorCount() > 5000) return;
    reserveWarpArray(nav.warps);
    // Set before the program's work begins, so its first write is already checked.
    observeWrites(game.storage, checkWholeRecordWrite);
    try {
        switch (run) {
        case GameRun::Install: runInstaller(game, settings, nav); break;
        case GameRun::EngineDay: RunEngine(game, settings, nav); break;
        case GameRun::Uninstall: runUninstaller(game, settings, nav); break;
        }
    } catch (const ProgramFailure& failure) {
        FUZZ_CHECK(isProgramExitCode(failure.exitCode));
    }
    // Reached after a failure too: a run that stops early must not leave part of a record behind.
    checkSizes(files);
}

}  // namespace rv::fuzz
