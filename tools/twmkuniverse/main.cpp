// twmkuniverse DIR [options]: writes a generated game universe into DIR, the same bytes for the
// same options, to try the programs on.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/portable.h"
#include "frame/program.h"
#include "frame/text.h"
#include "gamefiles.h"
#include "options.h"
#include "universe.h"

namespace {

namespace fs = std::filesystem;

// The longest PathToTW the programs keep, its closing separator included.
constexpr std::size_t kPathToTWRoom = 79;

// Wrong use ends with status 2, which keeps it apart from the status 1 that fail returns. Message
// and help both go to standard error, so standard output stays empty.
int wrongUse(const std::string& message) {
    std::fprintf(stderr, "twmkuniverse: %s\n\n%s", message.c_str(), rv::kMkuniverseHelp);
    return 2;
}

// Returns the exit status as well as printing, so that main can leave with a single return
// fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "twmkuniverse: %s\n", message.c_str());
    return 1;
}

std::string thousands(int v) { return rv::insertThousands(rv::decimalText(v)); }

}  // namespace

int main(int argc, char** argv) {
    // Must come before argv is copied into the vector below, so that the parser and each later use
    // of the directory name see the UTF-8 arguments.
    rv::readArgumentsAsUtf8(argc, argv);
    rv::useBinaryStandardStreams();
    const rv::CommandLine line = rv::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help and version are answered before line.error is looked at, so either switch wins over a
    // mistake elsewhere on the command line.
    if (line.help) {
        std::fputs(rv::kMkuniverseHelp, stdout);
        return 0;
    }
    if (line.version) {
        std::fputs(rv::versionText("twmkuniverse").c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) return wrongUse(line.error);

    // The ec overloads report failure without throwing. The result of create_directories is not
    // looked at, because is_directory alone decides: a directory that was already there is as good
    // as a new one.
    std::error_code ec;
    const fs::path directory = rv::pathOf(line.directory);
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) return fail("cannot make the directory " + line.directory);
    // lexically_normal works on the text alone: /games/./a/../b becomes /games/b without following
    // links.
    std::string pathToTW = rv::textOf(fs::absolute(directory).lexically_normal());
    const char separator = static_cast<char>(fs::path::preferred_separator);   // '\\' on Windows
    // The separator is part of PathToTW and counts towards its room: a 78 character name grows to
    // 79 and still fits, one of 79 grows to 80 and does not.
    if (pathToTW.back() != '/' && pathToTW.back() != separator) pathToTW += separator;
    // A name that is too long gives a warning only; the universe is still written.
    if (pathToTW.size() > kPathToTWRoom) {
        // The programs read RAVUVADU.INI from the current directory, so an empty PathToTW
        // (the current directory) serves whoever runs them inside DIR.
        std::fprintf(stderr,
                     "twmkuniverse: the full name of %s is longer than the %zu characters PathToTW holds; PathToTW "
                     "is left empty, so run the programs inside it\n",
                     line.directory.c_str(), kPathToTWRoom);
        pathToTW.clear();
    }

    // Looked up before anything is generated or written, so a refusal without --force leaves the
    // files as they were.
    const std::vector<std::string> existing = rv::existingGameFiles(line.directory);
    std::string error;
    if (!existing.empty() && !line.force) {
        std::string names;
        for (const std::string& name : existing) names += (names.empty() ? "" : ", ") + name;
        return fail(line.directory + " already holds " + names + "; --force writes over them");
    }
    // With --force this runs even when existing is empty, since clearDirectory also removes what
    // an earlier installation of the race left behind.
    if (line.force && !rv::clearDirectory(line.directory, error)) return fail(error);

    const rv::Universe universe = rv::generateUniverse(line.universe);
    if (!rv::writeGameDirectory(universe, line.directory, pathToTW, error)) return fail(error);

    const rv::ConfigRecord& c = universe.config;
    // The cast matches %llu on platforms where std::uint64_t is not unsigned long long.
    std::printf("A universe of %s sectors (seed %llu) written to %s\n", thousands(c.sectorCount()).c_str(),
                static_cast<unsigned long long>(line.universe.seed), line.directory.c_str());
    std::printf("  special sectors %d, %d and %d; %s ports; %d nebulae\n", c.specialSector1(), c.specialSector2(),
                c.specialSector3(), thousands(c.portCount()).c_str(), universe.nebulaCount);
    // The planets come from the universe, not from the options, because fewer may have been placed
    // than were asked for.
    std::printf("  %d players, %d ships, %d planets, %d corporations; %d free player, ship and planet records each\n",
                line.universe.players, line.universe.ships, universe.planetsPlaced, line.universe.corps,
                line.universe.freeRecords);
    // With 40 planets asked for and 35 placed, this reports the other 5. It is a remark, not a
    // failure: the exit status stays 0.
    if (universe.planetsPlaced < line.universe.planets)
        std::printf("  (no room for the other %d planets: at most %d in a sector of open space; their records are free)\n",
                    line.universe.planets - universe.planetsPlaced, rv::kMaxPlanetsPerSector);
    return 0;
}
