/*
 * Compares the free records of each kind with what an installation takes, and refuses the
 * installation when there are too few. checkEmptyRecords counts ahead and returns false after its
 * report, leaving the refusal to its caller; stopForNoFreeRecord reports and refuses in one step.
 * Both take the required number from recordsNeeded and the wording from reportShortage, so their
 * lines agree.
 */
#include "recordcheck.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "frame/text.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"

#include "installrun.h"

namespace rv {

namespace {

// When several kinds are short, this order decides which one is reported.
constexpr RecordKind kCheckOrder[] = {RecordKind::Planet, RecordKind::User, RecordKind::Ship, RecordKind::Corp};

const char* shortageLabel(RecordKind kind) {
    switch (kind) {
    case RecordKind::Planet: return "Insufficient Empty Planet Records: ";
    case RecordKind::User: return "Insufficient Empty User Records: ";
    case RecordKind::Ship: return "Insufficient Empty Ship Records: ";
    case RecordKind::Corp: return "Insufficient Empty Corporate Records: ";
    }
    return "";
}

}  // namespace

// Only the user count follows the setting: with AllowAllToPlay at 4, four users are required but
// still six ships.
std::int32_t recordsNeeded(RecordKind kind, const Settings& settings) {
    switch (kind) {
    case RecordKind::Planet: return 3;
    case RecordKind::User: return settings.AllowAllToPlay;
    case RecordKind::Ship: return 6;  // whatever AllowAllToPlay says
    case RecordKind::Corp: return 1;
    }
    return 0;
}

std::int32_t countEmptyRecords(GameSession& game, RecordKind kind) {
    switch (kind) {
    case RecordKind::Planet: return CountEmptyPlanets(game);
    case RecordKind::User: return CountEmptyUsers(game);
    case RecordKind::Ship: return CountEmptyShips(game);
    case RecordKind::Corp: return CountEmptyCorps(game);
    }
    return 0;
}

void reportShortage(RecordKind kind, std::int32_t available, std::int32_t needed) {
    writeLine(red() + shortageLabel(kind) + lightRed() + numberText(available, 2) + red() + " available, " +
              lightRed() + numberText(needed, 2) + red() + " required.");
}

bool checkEmptyRecords(GameSession& game, const Settings& settings) {
    writeLine(green() + kArrow + " Checking for sufficient empty records...");
    for (RecordKind kind : kCheckOrder) {
        const std::int32_t available = countEmptyRecords(game, kind);
        const std::int32_t needed = recordsNeeded(kind, settings);
        // An exact match is enough, so 3 free planets pass. The first shortage ends the check, and
        // later kinds are not counted.
        if (available < needed) {
            reportShortage(kind, available, needed);
            return false;
        }
    }
    return true;
}

void refuseForShortage(GameSession& game) {
    // The files are closed first, because failProgram at the end does not come back.
    CloseHostFiles(game);
    writeLine("");
    writeLine("SORRY- CANNOT INSTALL!");
    writeLine("");
    writeLine(std::string(kRaceName) + " could not be installed, due to an insufficient number of empty");
    writeLine("records available.  Try deleting some old users that do not play often,");
    writeLine("or do a BIGBANG and specify a larger number of records for either Players,");
    writeLine("Ships, Planets or Corporations.");
    failProgram(99);
}

void stopForNoFreeRecord(GameSession& game, const Settings& settings, RecordKind kind) {
    // The search has just found nothing, so 0 is reported without counting again.
    reportShortage(kind, 0, recordsNeeded(kind, settings));
    refuseForShortage(game);
}

}  // namespace rv
