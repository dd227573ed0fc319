#include "moduledata/installation.h"

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "frame/portable.h"

namespace rv {

HomeData readInstalledRace(const GameSession& game, const std::string& remedy) {
    const bool present = !findNameIgnoringCase("", kHomeDataFileName).empty();
    try {
        return readHomeData(game);
    } catch (const ProgramFailure&) {
        if (!present) {
            writeLine(lightRed() + "The race is not installed in " + currentDirectory() +
                      ": " + remedy);
        }
        throw;
    }
}

}  // namespace rv
