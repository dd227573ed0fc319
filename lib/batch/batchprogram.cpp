#include "batch/batchprogram.h"

#include "frame/banner.h"
#include "frame/checkpoint.h"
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

void startBatchRun(const BatchProgram& program, int argc, char** argv, GameSession& game, Settings& settings,
                   Navigation& nav) {
    startFrame();  // console, interrupts, random seed, timer calibration
    if (program.reservesWarpTable) reserveWarpArray(nav.warps);
    if (program.readsParameters) readParameters(argc, argv);
    startElapsedClock();  // the run's time counts from the end of the start-up services
    loadSettings(settings);
    setLogOptions({settings.EnableLogging, settings.ANSIInLog});
    setTimeSlicesEnabled(settings.EnableTimeSlices);
    clearScreen();
    showBanner(program.installerTitle);
    if (program.textWindow) setTextWindowFromCursor(23);
    if (!OpenConfig(game, settings)) failProgram(1, 0, "loading the game configuration");
    refuseOversizedUniverse(game.config);
    if (settings.EnableLogging)
        openLog(existingOrGivenName(kLogFileName), program.freshLog, gameDateText(game.config), gameTimeText());
}

}  // namespace

int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work) {
    if (answerHelpOrVersion(program.info, argc, argv)) return 0;
    return runProgram([&] {
        GameSession game;
        Settings settings;
        Navigation nav;
        startBatchRun(program, argc, argv, game, settings, nav);
        work(game, settings, nav);
        reportElapsed();
        if (logIsOpen()) closeLog();
        return 0;
    });
}

}  // namespace rv
