#include "moduledata/installation.h"

#include <filesystem>

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/filenames.h"

namespace rv {

HomeData readInstalledRace(const GameSession& game, const std::string& remedy) {
    const bool present = !findNameIgnoringCase("", kHomeDataFileName).empty();
    try {
        return readHomeData(game);
    } catch (const ProgramFailure&) {
        if (!present) {
            std::error_code ec;
            writeLine(lightRed() + "The race is not installed in " + std::filesystem::current_path(ec).string() +
                      ": " + remedy);
        }
        throw;
    }
}

}  // namespace rv
