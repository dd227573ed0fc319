#include "hostfiles/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "frame/calendar.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "storage/fileops.h"
#include "frame/text.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/session.h"
#include "settings/settings.h"

namespace rv {

namespace {

constexpr const char* kConfigName = "TWCFIG.DAT";

// A configuration that did not reach the file ends the run: the game would lack what the run
// says it did (the race corporation's members beyond maxCorpMembers, say). The report goes
// into the run log as well, as the log is the sysop's record of the run.
[[noreturn]] void failConfigWrite(int code, const std::string& context) {
    CheckIO(code == kIoOk ? kIoWriteFailed : code, context, true);
    failProgram(kConfigExitCode, code, context);
}

}  // namespace

bool OpenConfig(GameSession& game, const Settings& settings) {
    game.directory = gameDirectoryPath(game.storage, settings.PathToTW);
    ConfigRecord& config = game.config;
    const std::string path = gamePath(game, kConfigName);
    FileHandle fd = openFile(game.storage, path, O_RDONLY);
    if (CheckIO(!fd.isOpen() ? ioCodeFromErrno(errno) : kIoOk, "Opening " + path)) return false;
    ssize_t got = readFileAt(game.storage, fd, config.bytes.data(), ConfigRecord::size, 0, path);
    int code = got < 0 ? ioCodeFromErrno(errno)
                       : (static_cast<std::size_t>(got) == ConfigRecord::size ? kIoOk : kIoReadPastEnd);
    closeFile(game.storage, fd, path);
    if (CheckIO(code, "Reading " + path)) return false;
    if (config.currentDay() == 0) {
        config.setCurrentDay(config.startDay());
        if (game.mode == OpenMode::ReadWrite) SaveConfig(game);
    }
    return true;
}

void SaveConfig(GameSession& game) {
    const std::string path = gamePath(game, kConfigName);
    // Never truncated: a crash or a full disk mid-write must not leave the game without its
    // configuration. Record 0 is overwritten whole; whatever follows it stays.
    FileHandle fd = openFile(game.storage, path, O_WRONLY | O_CREAT, 0644);
    if (!fd.isOpen()) failConfigWrite(ioCodeFromErrno(errno), "Creating " + path);
    ssize_t put = writeFileAt(game.storage, fd, game.config.bytes.data(), ConfigRecord::size, 0, path);
    int code = put == static_cast<ssize_t>(ConfigRecord::size) ? kIoOk : kIoWriteFailed;
    if (code == kIoOk && syncFile(game.storage, fd, path) != 0) code = kIoWriteFailed;
    if (closeFile(game.storage, fd, path) != 0 && code == kIoOk) code = kIoWriteFailed;
    if (code != kIoOk) failConfigWrite(code, "Writing " + path);
}

std::string gameTimeText() {
    using namespace TimeFlags;
    std::string t = timeOfDayText(hours | minutes | seconds | suffix | twelveHour, clockDigits());
    // Only the first eight characters, the clock part, are put in fixed form: " 9.05.00 pm" would
    // become "09:05:00 PM".
    for (std::size_t i = 0; i < t.size() && i < 8; ++i) {
        if (t[i] == ' ')
            t[i] = '0';
        else if (!std::isdigit(static_cast<unsigned char>(t[i])))
            t[i] = ':';
    }
    return upperCase(t);
}

std::string gameDateText(const ConfigRecord& config) {
    // The cast makes the subtraction signed, so a currentDay below 365 gives a negative day number
    // and does not wrap.
    CalendarDate d = dayNumberToDate(static_cast<std::int32_t>(config.currentDay()) - 365);
    // Blanks used as padding become zeros in the loop below, and 1996 is cut to "96".
    std::string t = numberText(d.month, 2) + "/" + numberText(d.day, 2) + "/" +
                    numberText(d.year, 4).substr(2, 2);
    for (char& c : t)
        if (c == ' ') c = '0';
    return t;
}

}  // namespace rv
