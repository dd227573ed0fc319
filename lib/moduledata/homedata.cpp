#include "moduledata/homedata.h"

#include <cerrno>

#include "frame/console.h"
#include "frame/failure.h"
#include "frame/fileops.h"
#include "frame/text.h"
#include "frame/textlines.h"
#include "hostfiles/session.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/hostfile.h"
#include "frame/filenames.h"

namespace rv {

namespace {

std::int16_t lowWord(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

[[noreturn]] void refuseHomeData(const std::string& fileName, const std::string& what) {
    writeLine(lightRed() + fileName + " names " + what + ".  Unable to continue...");
    failProgram(1, 0, fileName + " names " + what);
}

}  // namespace

int createHomeDataFile(HomeDataFile& f, const std::string& fileName) {
    f.path = existingOrGivenName(fileName);
    f.file = openStream(f.path, "wb");
    return f.file != nullptr ? kIoOk : ioCodeFromErrno(errno);
}

int writeHomeDataLine(HomeDataFile& f, std::int32_t value) {
    if (f.file == nullptr) return 103;
    const std::string line = decimalText(value) + "\r\n";
    if (writeStream(f.file, line.data(), line.size(), f.path) != line.size()) return kIoWriteFailed;
    return flushStream(f.file, f.path) == 0 ? kIoOk : kIoWriteFailed;
}

int closeHomeDataFile(HomeDataFile& f) {
    if (f.file == nullptr) return 103;
    const int result = closeStream(f.file, f.path);
    f.file = nullptr;
    return result == 0 ? kIoOk : kIoWriteFailed;
}

HomeData parseHomeData(std::FILE* file) {
    std::string line;
    HomeData d;
    if (readTextLine(file, line)) d.homeSector = lowWord(textToNumber(line));
    if (readTextLine(file, line)) d.raceCorpNumber = lowWord(textToNumber(line));
    return d;
}

HomeData readHomeData(const GameSession& game, const std::string& fileName) {
    const std::string path = existingOrGivenName(fileName);
    std::FILE* file = openStream(path, "rb");
    if (file == nullptr) {
        const int code = ioCodeFromErrno(errno);
        CheckIO(code, "opening: " + fileName);
        writeLine(red() + "Unable to open " + lightRed() + fileName + red() + ".  Unable to continue...", true, false);
        failProgram(1, code, "opening: " + fileName);
    }
    const HomeData d = parseHomeData(file);
    closeStream(file, path);
    if (d.homeSector < 1 || static_cast<std::uint16_t>(d.homeSector) > game.config.sectorCount())
        refuseHomeData(fileName, "home sector " + decimalText(d.homeSector) + ", which is not a sector of this universe");
    if (d.raceCorpNumber < 1 || d.raceCorpNumber > kCorpCount)
        refuseHomeData(fileName, "corporation " + decimalText(d.raceCorpNumber) +
                                     ", which is not a corporation record from 1 to " + decimalText(kCorpCount));
    return d;
}

}  // namespace rv
