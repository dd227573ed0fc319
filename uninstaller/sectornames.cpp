/*
 * Turns each line of the uninstall reader into one rewritten sector record, passing over numbers
 * outside the universe. The records go through the session's single sector buffer, so each is
 * read, changed and written before the next line is taken.
 */
#include "sectornames.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"

namespace rv {

namespace {

// Sectors count from 1: with a sectorCount of 500, both 0 and 501 are refused.
bool isUniverseSector(const GameSession& game, std::int32_t t) {
    return t >= 1 && t <= static_cast<std::int32_t>(game.config.sectorCount());
}

}  // namespace

void restoreSector(GameSession& game, std::int32_t t, const std::string& oldName) {
    writeLine(red() + "  " + kArrow + " Restoring Sector " + lightRed() + decimalText(t) + red() + " in Nebulae " +
              lightRed() + trimRight(trimLeft(shownOldName(oldName))));
    // Read first, so that fields not set below are written back as they were.
    ReadSector(game, t, game.sector);
    game.sector.setNebula(restoredNebulaName(oldName));
    game.sector.setBeacon("");
    game.sector.setFighters(0);
    game.sector.setFightersOwner(0);
    game.sector.setArmidMines(0);
    game.sector.setLimpetMines(0);
    game.sector.setMinesOwner(0);
    game.sector.setFighterMode(0);
    game.sector.setUnnamed116({});
    WriteSector(game, t, game.sector);
    ++game.tally.sectors;
}

void restoreSectorNames(GameSession& game, UninstallReader& reader) {
    writeLine(lightRed() + kArrow + " Restoring Sector Information...");
    ConvertedSector line;
    // A failed read ends the loop just as the end of the file does; removeRace tells them apart by
    // readFailed.
    while (readConvertedSector(reader, line)) {
        if (!isUniverseSector(game, line.sector)) {
            writeLine(red() + "  " + kArrow + " Skipping Sector " + lightRed() + decimalText(line.sector) + red() +
                      " of " + lightRed() + kUninstallFileName + red() + ", which is not a sector of this universe...");
            continue;
        }
        restoreSector(game, line.sector, line.oldName);
    }
}

}  // namespace rv
