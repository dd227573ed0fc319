#include "navigation/lanefiles.h"

#include <algorithm>
#include <fcntl.h>

#include <cerrno>

#include "frame/console.h"
#include "frame/cp437.h"
#include "storage/filenames.h"
#include "frame/failure.h"
#include "storage/fileops.h"
#include "frame/text.h"
#include "storage/textfile.h"
#include "hostfiles/session.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "navigation/course.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"

namespace rv {

namespace {

// A line that holds a whole number and nothing else but blanks.
bool isNumberLine(const std::string& line) {
    const std::string digits = removeBlanks(line);
    std::size_t first = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    if (first >= digits.size()) return false;
    for (std::size_t i = first; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return true;
}

// The numbers of a lane file, when it is whole: every line a number, the last one ended.
// Nothing for a file that is empty, cut short or damaged: it is made again.
std::optional<std::vector<std::int32_t>> wholeNumbers(const std::string& text) {
    if (!endsWithWholeLine(text)) return std::nullopt;
    TextSource source{text};
    std::vector<std::int32_t> values;
    std::string line;
    while (readTextLine(source, line)) {
        if (!isNumberLine(line)) return std::nullopt;
        values.push_back(textToNumber(line));
    }
    return values;
}

// The file's numbers; nothing when it is missing or not whole, and also when it does not open
// (reported under `context`, as a missing file is when `reportMissing`, and told by `failed`).
std::optional<std::vector<std::int32_t>> readNumbersOf(Storage& storage, const char* name, const std::string& context,
                                                       bool reportMissing = false, bool* failed = nullptr) {
    if (!reportMissing && !laneFileExists(storage, name)) return std::nullopt;
    std::string text;
    if (loadTextFile(storage, laneFilePath(storage, name), text) != TextLoad::Loaded) {
        CheckIO(ioCodeFromErrno(errno), context);
        if (failed != nullptr) *failed = true;
        return std::nullopt;
    }
    return wholeNumbers(text);
}

}  // namespace

std::string laneFilePath(Storage& storage, const char* name) { return existingOrGivenName(storage, name); }

bool laneFileExists(Storage& storage, const char* name) {
    const std::string existing = findNameIgnoringCase(storage, "", name);
    return !existing.empty() && fileExists(storage, existing);
}

std::optional<std::int32_t> readMaxHopsFile(Storage& storage) {
    const auto values = readNumbersOf(storage, kMaxHopsFileName, std::string("opening ") + kMaxHopsFileName);
    if (!values || values->empty()) return std::nullopt;
    const std::int32_t hops = values->front();
    return hops <= 0 || hops > kMaxCourseHops ? kMaxCourseHops : hops;
}

LaneFileRead readLaneFile(Storage& storage, std::vector<std::int32_t>& lanes) {
    bool failed = false;
    const auto values = readNumbersOf(storage, kLanesFileName, std::string("opening ") + kLanesFileName, false, &failed);
    if (!values) return failed ? LaneFileRead::Failed : LaneFileRead::NotWhole;
    lanes.clear();
    for (std::int32_t s : *values)
        if (s > 0) lanes.push_back(s);
    return LaneFileRead::Read;
}

void writeLaneFile(Storage& storage, const char* name, const std::vector<std::string>& lines) {
    // Written whole under a temporary name, then put in place: a lane file is there whole or
    // not at all.
    const std::string path = laneFilePath(storage, name);
    const std::string temporary = path + ".RVNEW";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const FileHandle fd = openFile(storage, temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd.isOpen();
    const char* action = "creating ";
    if (ok) {
        ok = text.empty() || writeFileData(storage, fd, text.data(), text.size(), temporary) == static_cast<ssize_t>(text.size());
        if (!ok) action = "writing ";
        const int error = errno;
        if (closeFile(storage, fd, temporary) != 0 && ok) {
            ok = false;
            action = "closing ";
        } else {
            errno = error;
        }
    }
    if (ok && renameFile(storage, temporary, path) != 0) ok = false;   // reported as not created
    if (ok) return;
    const int code = ioCodeFromErrno(errno);
    if (fd.isOpen()) deleteFile(storage, temporary);
    CheckIO(code == kIoOk ? kIoWriteFailed : code, std::string(action) + name);
    writeLine(red() + "Unable to continue...", true, false);
    failProgram(99, code, std::string(action) + name);
}

bool isLaneSector(const Navigation& nav, std::int32_t s) {
    return std::find(nav.lanes.begin(), nav.lanes.end(), s) != nav.lanes.end();
}

bool loadLanes(GameSession& game, Navigation& nav, const Settings& settings) {
    // A lane file that is not whole is built again; an empty one too, as it may be what is left
    // of a failed write: the lanes are then the ones just built. One that cannot be read is not.
    const LaneFileRead read = readLaneFile(game.storage, nav.lanes);
    if (read == LaneFileRead::Failed) return false;
    if (read == LaneFileRead::NotWhole) {
        writeLine(green() + kArrow + " Finding the major space lanes...", true, true);
        buildLanes(game, nav, settings);
    }
    if (const auto hops = readMaxHopsFile(game.storage)) setMaxHops(nav, *hops);
    return true;
}

bool checkPortFile(GameSession& game, Navigation& nav, const Settings& settings) {
    const ConfigRecord& c = game.config;
    if (auto read = readNumbersOf(game.storage, kPortsFileName, std::string("opening ") + kPortsFileName, true)) {
        std::vector<std::int32_t> named = *read;
        named.resize(3, 0);
        if (named[0] == c.specialSector1() && named[1] == c.specialSector2() && named[2] == c.specialSector3())
            return true;
    }
    return buildLanes(game, nav, settings);
}

}  // namespace rv
