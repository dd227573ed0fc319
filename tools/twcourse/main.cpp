// twcourse DIR FROM TO [MAXHOPS]: the course text from sector FROM to sector TO of the game
// in DIR, as the navigation system plots it (a sysop's check of the universe's routes).
// Exit code 0 when a course exists, 1 when none does, 2 for a wrong command line or game.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "navigation/course.h"
#include "navigation/warparray.h"
#include "settings/settings.h"

namespace {

constexpr const char* kUsage =
    "usage: twcourse DIR FROM TO [MAXHOPS]\n"
    "  Prints the shortest course from sector FROM to sector TO of the game in DIR,\n"
    "  at most MAXHOPS hops (1 to 255, default 255), as the Ravuvadu plot it.\n";

// The game's configuration record, read without the start-up's repair of a zero day, so that
// the game is never written to.
bool readConfig(const std::string& directory) {
    rv::setGameDirectory(directory);
    const std::string path = rv::gamePath("TWCFIG.DAT");
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "twcourse: cannot open %s\n", path.c_str());
        return false;
    }
    rv::ConfigRecord& config = rv::gameConfig();
    const ssize_t got = ::pread(fd, config.bytes.data(), config.bytes.size(), 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(config.bytes.size())) {
        std::fprintf(stderr, "twcourse: %s is too short\n", path.c_str());
        return false;
    }
    return true;
}

// The sector file opened for reading only, so that a game the sysop may not write can be
// checked; the warps are then read through the file layer as the programs read them.
bool openSectorFile() {
    rv::HostFile& file = rv::hostFile(rv::GameFile::Sector);
    file.path = rv::gamePath(file.fileName);
    file.fd = ::open(file.path.c_str(), O_RDONLY);
    if (file.fd < 0) {
        std::fprintf(stderr, "twcourse: cannot open %s\n", file.path.c_str());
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
    std::int32_t from = 0, to = 0, hops = rv::kMaxCourseHops;
    if (argc < 4 || argc > 5 || !readNumber(argv[2], from) || !readNumber(argv[3], to) ||
        (argc == 5 && (!readNumber(argv[4], hops) || hops < 1 || hops > rv::kMaxCourseHops))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Plain output: the course is the only line written.
    rv::setConsoleTarget({nullptr, false});
    if (!readConfig(argv[1])) return 2;
    const std::uint16_t sectors = rv::gameConfig().sectorCount();
    if (sectors > rv::kMaxSectors) {
        std::fprintf(stderr, "twcourse: this universe has %u sectors; no more than 5000 are supported\n",
                     static_cast<unsigned>(sectors));
        return 2;
    }
    if (from < 1 || from > sectors || to < 1 || to > sectors) {
        std::fprintf(stderr, "twcourse: sectors run from 1 to %u\n", static_cast<unsigned>(sectors));
        return 2;
    }
    if (!openSectorFile()) return 2;
    rv::readWarpTable();
    rv::CloseSectorFile();

    rv::settings().EnablePathCalculations = true;
    rv::setMaxHops(hops);
    rv::computeCourse(from, to);
    const rv::CourseState& course = rv::courseState();
    std::printf("%s\n", rv::cp437ToUtf8(course.courseText).c_str());
    return rv::courseFound(course.courseText) ? 0 : 1;
}
