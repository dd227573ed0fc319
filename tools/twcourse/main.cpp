// twcourse DIR FROM TO [MAXHOPS]: the course text from sector FROM to sector TO of the game
// in DIR, as the navigation system plots it (a sysop's check of the universe's routes).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "frame/failure.h"
#include "frame/program.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/session.h"
#include "navigation/course.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: twcourse DIR FROM TO [MAXHOPS]\n"
    "Prints the shortest course from sector FROM to sector TO of the game in DIR, at\n"
    "most MAXHOPS hops (1 to 255, default 255), as the Ravuvadu plot it. The game is\n"
    "only read.\n"
    "Exit codes:\n"
    "  0  a course was found\n"
    "  1  no course of at most MAXHOPS hops exists\n"
    "  2  wrong use (the usage is written to standard error), or DIR holds no\n"
    "     readable TWCFIG.DAT or TWSECT.DAT, or FROM or TO is not one of its sectors\n"
    "  7  TWSECT.DAT is shorter than the universe it describes\n";

// The game's configuration record, read without the start-up's repair of a zero day, so that
// the game is never written to; the session then opens its files read-only.
bool readConfig(rv::GameSession& game, const std::string& directory) {
    game.mode = rv::OpenMode::ReadOnly;
    game.directory = rv::gameDirectoryPath(game.storage, directory);
    const std::string path = rv::gamePath(game, "TWCFIG.DAT");
    const int fd = rv::openNative(path.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        std::fprintf(stderr, "twcourse: cannot open %s\n", path.c_str());
        return false;
    }
    const ssize_t got = rv::readAt(fd, game.config.bytes.data(), game.config.bytes.size(), 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(game.config.bytes.size())) {
        std::fprintf(stderr, "twcourse: %s is too short\n", path.c_str());
        return false;
    }
    return true;
}

bool openSectorFile(rv::GameSession& game) {
    try {
        rv::openGameFile(game, rv::GameFile::Sector);
    } catch (const rv::ProgramFailure&) {
        std::fprintf(stderr, "twcourse: cannot open %s\n", rv::hostFile(game, rv::GameFile::Sector).path.c_str());
        return false;
    }
    return true;
}

// A whole number from the command line, or nothing.
bool readNumber(const char* text, std::int32_t& value) {
    const std::string t = text;
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 6) return false;
    value = rv::textToNumber(t);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    if (const auto answer = rv::answerToolCommandLine("twcourse", kUsage, argc, argv)) return *answer;
    std::int32_t from = 0, to = 0, hops = rv::kMaxCourseHops;
    if (argc < 4 || argc > 5 || !readNumber(argv[2], from) || !readNumber(argv[3], to) ||
        (argc == 5 && (!readNumber(argv[4], hops) || hops < 1 || hops > rv::kMaxCourseHops))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Plain output: the course is the only line written.
    rv::setConsoleTarget({nullptr, false});
    rv::GameSession game;
    if (!readConfig(game, argv[1])) return 2;
    const std::uint16_t sectors = game.config.sectorCount();
    if (sectors > rv::kMaxSectors) {
        std::fprintf(stderr, "twcourse: this universe has %u sectors; no more than 5000 are supported\n",
                     static_cast<unsigned>(sectors));
        return 2;
    }
    if (from < 1 || from > sectors || to < 1 || to > sectors) {
        std::fprintf(stderr, "twcourse: sectors run from 1 to %u\n", static_cast<unsigned>(sectors));
        return 2;
    }
    if (!openSectorFile(game)) return 2;
    rv::Navigation nav;
    try {
        rv::readWarpTable(game, nav.warps);  // a short sector file is reported as the programs report it
    } catch (const rv::ProgramFailure& failure) {
        return failure.exitCode;
    }
    rv::closeGameFile(game, rv::GameFile::Sector);

    rv::Settings settings;
    settings.EnablePathCalculations = true;
    rv::setMaxHops(nav, hops);
    const rv::CourseState course = rv::computeCourse(nav, settings, from, to);
    std::printf("%s\n", rv::cp437ToUtf8(course.courseText).c_str());
    return rv::courseFound(course.courseText) ? 0 : 1;
}
