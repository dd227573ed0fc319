#include "hostfiles/batchprogram.h"

#include <cstdlib>

#include "frame/banner.h"
#include "frame/clock.h"
#include "frame/console.h"
#include "frame/filenames.h"
#include "frame/cp437.h"
#include "frame/parameters.h"
#include "frame/runlog.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"

namespace rv {

namespace {

// The explored-sector map, the uninstall file and the warp table all stop at 5,000 sectors.
void refuseOversizedUniverse() {
    const std::uint16_t sectors = gameConfig().sectorCount();
    if (sectors <= kMaxExploredSector) return;
    writeLine(lightRed() + kArrow + " This universe has " + decimalText(sectors) +
                  " sectors; no more than 5000 are supported...",
              true, false);
    stopProgram(1);
}

}  // namespace

void startBatchProgram(const BatchProgram& program, int argc, char** argv) {
    if (answerHelpOrVersion(program.info, argc, argv)) std::exit(0);
    startFrame();  // console, interrupts, multitasker, random seed, timer calibration
    if (program.reserveTables != nullptr) program.reserveTables();
    if (program.readsParameters) readParameters(argc, argv);
    startElapsedClock();  // the run's time counts from the end of the start-up services
    Settings& s = settings();
    loadSettings(s);
    setLogOptions({s.EnableLogging, s.ANSIInLog});
    setTimeSlicesEnabled(s.EnableTimeSlices);
    clearScreen();
    showBanner(program.installerTitle);
    if (program.textWindow) setTextWindowFromCursor(23);
    if (!OpenConfig()) stopProgram(1);
    refuseOversizedUniverse();
    if (s.EnableLogging) openLog(existingOrGivenName(kLogFileName), program.freshLog, gameDateText(), gameTimeText());
}

void finishBatchProgram() {
    if (logIsOpen()) closeLog();
    stopProgram(0);
}

}  // namespace rv
