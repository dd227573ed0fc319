/*
 * Stores two 16-bit values as two lines of decimal text and reads them back. The text carries no
 * labels, so the order of the lines alone says which value is which. A writer creates the file,
 * adds its lines through the held handle and closes it, while both readers go through
 * parseHomeData and differ in how they treat bad input: readHomeData ends the run,
 * homeDataCorporation answers 0.
 */
#include "moduledata/homedata.h"

#include <fcntl.h>

#include <cerrno>

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/fileops.h"
#include "frame/text.h"
#include "storage/textfile.h"
#include "hostfiles/session.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/hostfile.h"
#include "storage/filenames.h"

namespace rv {

namespace {

// Keeps the low 16 bits as a signed value: 65537 becomes 1 and 40000 becomes -25536.
std::int16_t lowWord(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// It must not return: the code after the checks in readHomeData takes both values as in range.
[[noreturn]] void refuseHomeData(const std::string& fileName, const std::string& what) {
    writeLine(lightRed() + fileName + " names " + what + ".  Unable to continue...");
    failProgram(1, 0, fileName + " names " + what);
}

}  // namespace

// Truncates a file that already exists under any case, so its old values are gone from here on.
int createHomeDataFile(Storage& storage, HomeDataFile& f, const std::string& fileName) {
    f.path = existingOrGivenName(storage, fileName);
    f.fd = openFile(storage, f.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return f.fd.isOpen() ? kIoOk : ioCodeFromErrno(errno);
}

int writeHomeDataLine(Storage& storage, HomeDataFile& f, std::int32_t value) {
    if (!f.fd.isOpen()) return 103;
    const std::string line = decimalText(value) + "\r\n";
    // A short write counts as a failure, and the sync below must also work before the line is
    // reported as written.
    if (writeFileData(storage, f.fd, line.data(), line.size(), f.path) != static_cast<ssize_t>(line.size())) return kIoWriteFailed;
    return syncFile(storage, f.fd, f.path) == 0 ? kIoOk : kIoWriteFailed;
}

int closeHomeDataFile(Storage& storage, HomeDataFile& f) {
    if (!f.fd.isOpen()) return 103;
    const int result = closeFile(storage, f.fd, f.path);
    // The handle is dropped even when the close failed, so a second call returns 103 instead of
    // closing the same descriptor again.
    f.fd = {};
    return result == 0 ? kIoOk : kIoWriteFailed;
}

HomeData parseHomeData(const std::string& text) {
    TextSource source{text};
    std::string line;
    HomeData d;
    // A missing line leaves its field at 0, which both readers refuse.
    if (readTextLine(source, line)) d.homeSector = lowWord(textToNumber(line));
    if (readTextLine(source, line)) d.raceCorpNumber = lowWord(textToNumber(line));
    return d;
}

HomeData readHomeData(GameSession& game, const std::string& fileName) {
    const std::string path = existingOrGivenName(game.storage, fileName);
    std::string text;
    if (loadTextFile(game.storage, path, text) == TextLoad::NotOpened) {
        // Taken before the reporting calls, which could change errno.
        const int code = ioCodeFromErrno(errno);
        CheckIO(code, "opening: " + fileName);
        writeLine(red() + "Unable to open " + lightRed() + fileName + red() + ".  Unable to continue...", true, false);
        failProgram(1, code, "opening: " + fileName);
    }
    const HomeData d = parseHomeData(text);
    // The configuration must be loaded by now, as the upper bound comes from it. A line of 40000
    // arrives as -25536 and fails the first test, so the cast only ever sees 1 to 32767.
    if (d.homeSector < 1 || static_cast<std::uint16_t>(d.homeSector) > game.config.sectorCount())
        refuseHomeData(fileName, "home sector " + decimalText(d.homeSector) + ", which is not a sector of this universe");
    if (d.raceCorpNumber < 1 || d.raceCorpNumber > kCorpCount)
        refuseHomeData(fileName, "corporation " + decimalText(d.raceCorpNumber) +
                                     ", which is not a corporation record from 1 to " + decimalText(kCorpCount));
    return d;
}

std::int16_t homeDataCorporation(Storage& storage, const std::string& fileName) {
    const std::string found = findNameIgnoringCase(storage, "", fileName);
    std::string text;
    if (found.empty() || loadTextFile(storage, found, text) != TextLoad::Loaded) return 0;
    const std::int16_t corp = parseHomeData(text).raceCorpNumber;
    return corp >= 1 && corp <= kCorpCount ? corp : 0;
}

}  // namespace rv
