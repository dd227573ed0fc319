/*
 * Keeps a single day number in a one-line text file. A reader gets no value when there is no day
 * to read, while a file that exists but fails to load ends the run, as does a failed write.
 */
#include "moduledata/playedday.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "frame/failure.h"
#include "storage/filenames.h"
#include "storage/fileops.h"
#include "frame/text.h"
#include "storage/textfile.h"
#include "hostfiles/hostfile.h"

namespace rv {

std::optional<std::int32_t> readPlayedDay(Storage& storage) {
    const std::string found = findNameIgnoringCase(storage, "", kPlayedDayFileName);
    if (found.empty()) return std::nullopt;
    std::string text;
    if (loadTextFile(storage, found, text) != TextLoad::Loaded)
        failIO(1, ioCodeFromErrno(errno), std::string("reading: ") + kPlayedDayFileName);
    TextSource source{text};
    std::string line;
    // A file without a single line counts as no day, just like a missing one.
    if (!readTextLine(source, line)) return std::nullopt;
    return textToNumber(line);
}

void writePlayedDay(Storage& storage, std::int16_t day) {
    const std::string path = existingOrGivenName(storage, kPlayedDayFileName);
    const std::string line = decimalText(day) + "\r\n";
    const FileHandle fd = openFile(storage, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fd.isOpen()) failIO(99, ioCodeFromErrno(errno), std::string("creating: ") + kPlayedDayFileName);
    const bool written = writeFileData(storage, fd, line.data(), line.size(), path) == static_cast<ssize_t>(line.size());
    // Closed even after a short write, and a failed close counts as a failed write.
    const bool closed = closeFile(storage, fd, path) == 0;
    if (!written || !closed) {
        const int code = ioCodeFromErrno(errno);
        // A short write need not set errno; without this fallback the failure could be reported
        // with the code for success.
        failIO(99, code == kIoOk ? kIoWriteFailed : code, std::string("writing: ") + kPlayedDayFileName);
    }
}

}  // namespace rv
