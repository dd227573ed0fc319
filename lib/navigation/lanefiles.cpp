#include "navigation/lanefiles.h"

#include <algorithm>
#include <cerrno>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/filenames.h"
#include "frame/failure.h"
#include "frame/fileops.h"
#include "frame/text.h"
#include "frame/textlines.h"
#include "hostfiles/session.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "navigation/course.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"

namespace rv {

namespace {

// Each line of a text file, CR LF or LF ended, as a number.
std::vector<std::int32_t> readNumbers(std::FILE* file, std::size_t most) {
    std::vector<std::int32_t> values;
    std::string line;
    while (values.size() < most && readTextLine(file, line)) values.push_back(textToNumber(line));
    return values;
}

std::FILE* openForReading(const char* name, const std::string& context) {
    std::FILE* file = openStream(laneFilePath(name), "rb");
    if (file == nullptr) CheckIO(ioCodeFromErrno(errno), context);
    return file;
}

}  // namespace

std::string laneFilePath(const char* name) { return existingOrGivenName(name); }

bool laneFileExists(const char* name) {
    const std::string existing = findNameIgnoringCase("", name);
    return !existing.empty() && fileExists(existing);
}

std::optional<std::int32_t> readMaxHopsFile() {
    if (!laneFileExists(kMaxHopsFileName)) return std::nullopt;
    std::FILE* file = openStream(laneFilePath(kMaxHopsFileName), "rb");
    std::vector<std::int32_t> first;
    if (file != nullptr) {
        first = readNumbers(file, 1);
        std::fclose(file);
    }
    const std::int32_t hops = first.empty() ? 0 : first[0];
    return hops <= 0 || hops > kMaxCourseHops ? kMaxCourseHops : hops;
}

bool readLaneFile(std::vector<std::int32_t>& lanes) {
    if (!laneFileExists(kLanesFileName)) return false;
    std::FILE* file = openForReading(kLanesFileName, std::string("opening ") + kLanesFileName);
    if (file == nullptr) return false;
    lanes.clear();
    for (std::int32_t s : readNumbers(file, SIZE_MAX))
        if (s > 0) lanes.push_back(s);
    std::fclose(file);
    return true;
}

void writeLaneFile(const char* name, const std::vector<std::string>& lines) {
    std::FILE* file = openStream(laneFilePath(name), "wb");
    if (file == nullptr) {
        CheckIO(ioCodeFromErrno(errno), std::string("creating ") + name);
        writeLine(red() + "Unable to continue...", true, false);
        failProgram(99, ioCodeFromErrno(errno), std::string("creating ") + name);
    }
    // Write errors after a successful creation are not reported.
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), file);
        std::fputs("\r\n", file);
    }
    std::fclose(file);
}

bool isLaneSector(const Navigation& nav, std::int32_t s) {
    return std::find(nav.lanes.begin(), nav.lanes.end(), s) != nav.lanes.end();
}

bool loadLanes(GameSession& game, Navigation& nav, const Settings& settings) {
    if (!laneFileExists(kLanesFileName)) {
        writeLine(green() + kArrow + " Finding the major space lanes...", true, true);
        buildLanes(game, nav, settings);
    }
    if (!readLaneFile(nav.lanes)) return false;
    if (const auto hops = readMaxHopsFile()) setMaxHops(nav, *hops);
    return true;
}

bool checkPortFile(GameSession& game, Navigation& nav, const Settings& settings) {
    const ConfigRecord& c = game.config;
    if (std::FILE* file = openForReading(kPortsFileName, std::string("opening ") + kPortsFileName)) {
        std::vector<std::int32_t> named = readNumbers(file, 3);
        std::fclose(file);
        named.resize(3, 0);
        if (named[0] == c.specialSector1() && named[1] == c.specialSector2() && named[2] == c.specialSector3())
            return true;
    }
    const bool built = buildLanes(game, nav, settings);
    readLaneFile(nav.lanes);
    return built;
}

}  // namespace rv
