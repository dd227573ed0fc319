// twnextday DIR: moves the game in DIR on to its next day, as the game's own nightly
// maintenance does: currentDay + 1 in record 0 of TWCFIG.DAT, written in place, every other
// byte of the file left as it was.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "storage/filenames.h"
#include "frame/portable.h"
#include "frame/program.h"
#include "frame/runlock.h"
#include "hostfiles/userrecord.h"

namespace {

constexpr const char* kUsage =
    "Usage: twnextday DIR\n"
    "Moves the TradeWars 2002 game in DIR on to its next day, as the game's nightly\n"
    "maintenance does: currentDay + 1 in record 0 of TWCFIG.DAT (a currentDay of 0,\n"
    "which the programs read as startDay, becomes startDay + 1). Nothing else is\n"
    "changed.\n"
    "Exit codes:\n"
    "  0  the day was advanced\n"
    "  1  TWCFIG.DAT cannot be read or written, or its day is already the last one it\n"
    "     holds\n"
    "  2  wrong use (the usage is written to standard error)\n"
    "  75 another run of these programs holds DIR (nothing was changed)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "twnextday: %s\n", message.c_str());
    return 1;
}

std::string configPath(const std::string& directory) {
    int error = 0;   // a directory that cannot be listed: the file's own open says what fails
    rv::Storage storage;   // the real disk
    const std::string found = rv::findNameIgnoringCase(storage, directory, "TWCFIG.DAT", error);
    const std::string name = found.empty() ? "TWCFIG.DAT" : found;
    return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    if (const auto answer = rv::answerToolCommandLine("twnextday", kUsage, argc, argv)) return *answer;
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Never beside a run of the race's programs on the same game: the day would move under it.
    // Its one change is a single write of one record, which needs no redo log.
    if (!rv::lockRunDirectories(argv[1], argv[1]).empty()) {
        std::fprintf(stderr, "twnextday: another run is using %s: nothing was done\n", argv[1]);
        return rv::kExitRunLocked;
    }
    const std::string path = configPath(argv[1]);
    const int fd = rv::openNative(path.c_str(), O_RDWR, 0);
    if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
    rv::ConfigRecord config;
    const ssize_t got = rv::readAt(fd, config.bytes.data(), config.bytes.size(), 0);
    if (got != static_cast<ssize_t>(config.bytes.size())) {
        ::close(fd);
        return fail(path + " is too short to hold the configuration record");
    }
    const std::int16_t today = config.currentDay() == 0 ? config.startDay() : config.currentDay();
    if (today == std::numeric_limits<std::int16_t>::max()) {
        ::close(fd);
        return fail("day " + std::to_string(today) + " is the last day TWCFIG.DAT can hold");
    }
    config.setCurrentDay(static_cast<std::int16_t>(today + 1));
    const bool written = rv::writeAt(fd, config.bytes.data(), config.bytes.size(), 0) ==
                             static_cast<ssize_t>(config.bytes.size()) &&
                         rv::flushToDisk(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return fail("cannot write " + path);
    std::printf("Game day %d -> %d in %s\n", today, today + 1, path.c_str());
    return 0;
}
