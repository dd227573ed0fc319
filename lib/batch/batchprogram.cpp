#include "batch/batchprogram.h"

#include <cstdio>
#include <filesystem>

#include "frame/banner.h"
#include "frame/clock.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "frame/filenames.h"
#include "frame/parameters.h"
#include "frame/runlog.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {

namespace {

// The explored-sector map, the uninstall file and the warp table all stop at 5,000 sectors.
void refuseOversizedUniverse(const ConfigRecord& config) {
    const std::uint16_t sectors = config.sectorCount();
    if (sectors <= kMaxExploredSector) return;
    writeLine(lightRed() + kArrow + " This universe has " + decimalText(sectors) +
                  " sectors; no more than 5000 are supported...",
              true, false);
    failProgram(1, 0, "universe of more than 5000 sectors");
}

// A game configuration that is not where PathToTW points: the line that names what to fix.
void pointAtPathToTW(const GameSession& game, bool settingsRead) {
    if (!findNameIgnoringCase(game.directory, "TWCFIG.DAT").empty()) return;
    std::error_code ec;
    if (settingsRead) {
        const std::filesystem::path ini = std::filesystem::absolute(existingOrGivenName(kSettingsFileName), ec);
        writeLine(lightRed() + "Check PathToTW in " + ini.string() + ".", true, false);
    } else {
        const std::filesystem::path here = std::filesystem::current_path(ec);
        writeLine(lightRed() + "No settings file " + kSettingsFileName + " was found in " + here.string() +
                      ", the working directory: run VELKCFG there.",
                  true, false);
    }
}

void startBatchRun(const BatchProgram& program, const RunOptions& options, int argc, char** argv,
                   GameSession& game, Settings& settings, Navigation& nav) {
    startFrame();  // console, interrupts, multitasker, random seed, timer calibration
    if (options.quiet) {
        // Held as plain text: shown only when the run fails, as a pipe would show it.
        setConsoleTarget({nullptr, false});
        holdScreenOutput();
    }
    if (program.reservesWarpTable) reserveWarpArray(nav.warps);
    if (program.readsParameters) readParameters(argc, argv);
    startElapsedClock();  // the run's time counts from the end of the start-up services
    const bool settingsRead = loadSettings(settings);
    setLogOptions({settings.EnableLogging, settings.ANSIInLog});
    setTimeSlicesEnabled(settings.EnableTimeSlices);
    clearScreen();
    showBanner(program.installerTitle);
    if (program.textWindow) setTextWindowFromCursor(23);
    if (!OpenConfig(game, settings)) {
        pointAtPathToTW(game, settingsRead);
        failProgram(1, 0, "loading the game configuration");
    }
    refuseOversizedUniverse(game.config);
    const bool fresh = program.freshLog && !(program.keepsLog != nullptr && program.keepsLog());
    if (settings.EnableLogging)
        openLog(existingOrGivenName(kLogFileName), fresh, gameDateText(game.config), gameTimeText());
}

// "VELKEVNT: game day 12/24/26: <what the run did>; exit code 0".
std::string summaryLine(const BatchProgram& program, const GameSession& game) {
    std::string line = std::string(program.info.name) + ": game day " + gameDateText(game.config);
    if (program.summary != nullptr) line += ": " + program.summary(game.tally);
    return line + "; exit code 0\n";
}

}  // namespace

std::string countText(std::int32_t n, const char* one, const char* many) {
    return decimalText(n) + " " + (n == 1 ? one : many);
}

int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work) {
    ProgramInfo info = program.info;
    info.options = kBatchOptions;
    info.parameters = program.readsParameters;
    const RunOptions options = readProgramOptions(info, argc, argv);
    if (const auto answer = answerWithoutRunning(info, options)) return *answer;
    std::string summary;   // set when the run went through
    const int exitCode = runProgram([&] {
        GameSession game;
        Settings settings;
        Navigation nav;
        startBatchRun(program, options, argc, argv, game, settings, nav);
        work(game, settings, nav);
        reportElapsed();
        if (logIsOpen()) closeLog();
        summary = summaryLine(program, game);
        return 0;
    });
    if (options.quiet) {
        if (summary.empty()) {
            showHeldOutput();
        } else {
            dropHeldOutput();
            std::fputs(summary.c_str(), stdout);
            std::fflush(stdout);
        }
    }
    return exitCode;
}

}  // namespace rv
