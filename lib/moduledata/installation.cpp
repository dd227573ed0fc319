/*
 * Adds one console line to a failed read of the home data when the file is missing.
 */
#include "moduledata/installation.h"
#include "hostfiles/session.h"

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "frame/portable.h"

namespace rv {

HomeData readInstalledRace(GameSession& game, const std::string& remedy) {
    // Looked up before the read, so the handler only has to test the answer.
    const bool present = !findNameIgnoringCase(game.storage, "", kHomeDataFileName).empty();
    try {
        return readHomeData(game);
    } catch (const ProgramFailure&) {
        if (!present) {
            writeLine(lightRed() + "The race is not installed in " + currentDirectory() +
                      ": " + remedy);
        }
        // Rethrows the same failure, so the caller still gets it unchanged.
        throw;
    }
}

}  // namespace rv
