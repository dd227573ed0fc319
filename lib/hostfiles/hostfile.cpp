/*
 * Opens, closes, reads and writes the session's data files as arrays of fixed-size records. A
 * caller names a GameFile, hostFile picks its entry in game.files, and the record number times
 * recordSize gives the byte offset handed to the storage layer. A file has to be opened first,
 * since reads and writes on a closed one end in code 103. Writes go through positionedWrite, which
 * also brings the blocks of running scans up to date and returns a code. The record functions turn
 * a non-zero code into a report and end the run with the exit code of the file concerned.
 */
#include "hostfiles/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/fileops.h"
#include "frame/program.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/session.h"

namespace rv {

namespace {

// The record number as the reports write it: decimal without leading blanks.
std::string recordText(std::int64_t k) {
    // The callers pass 32-bit record numbers, so the narrowing loses nothing.
    return decimalText(static_cast<std::int32_t>(k));
}

[[noreturn]] void failWith(const HostFile& file, int code, const std::string& context) {
    failIO(file.exitCode, code, context);
}

// The path is stored before the attempt, so a failed open can still name the file in its report.
// file.fd changes only on success.
int openExisting(GameSession& game, HostFile& file) {
    file.path = gamePath(game, file.fileName);
    // A read-only session asks for no write access, so files it may only read still open.
    const int flags = game.mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR;
    FileHandle fd = openFile(game.storage, file.path, flags);
    if (!fd.isOpen()) return ioCodeFromErrno(errno);
    file.fd = fd;
    return kIoOk;
}

// O_TRUNC would empty a file that is already there, so openGameFile calls this only after an open
// has failed with code 2, file not found.
int createEmpty(GameSession& game, HostFile& file) {
    file.path = gamePath(game, file.fileName);
    FileHandle fd = openFile(game.storage, file.path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (!fd.isOpen()) return ioCodeFromErrno(errno);
    file.fd = fd;
    return kIoOk;
}

// A message file made by this system starts with a placeholder addressed to player 1.
void writeMessagePlaceholder(const GameSession& game, HostFile& file) {
    // Record 0 is written with positionedWrite because writeGameRecord refuses any record at or
    // past the count, and the count of a newly created file is 0.
    MessageRecord placeholder;
    placeholder.setToUser(1);
    placeholder.setFromUser(0);
    placeholder.setSentTime(gameTimeText());
    placeholder.setSentDate(gameDateText(game.config));
    int code = positionedWrite(game.storage, file, 0, placeholder.bytes.data(), MessageRecord::size);
    if (code != kIoOk) failWith(file, code, std::string("WRITING ") + file.path);
}

// A write past the end of the file would grow it: refused with the report of a failed write.
[[noreturn]] void refuseWritePastEnd(const HostFile& file, std::int32_t k) {
    failWith(file, kIoWriteFailed, "WRITING Record #" + recordText(k) + " past the end of " + file.path);
}

}  // namespace

// The cases cover all eight files; the return after the switch serves only a value outside the
// enumeration.
KindId kindOf(GameFile which) {
    switch (which) {
    case GameFile::User: return KindId::User;
    case GameFile::Ship: return KindId::Ship;
    case GameFile::Message: return KindId::Message;
    case GameFile::Planet: return KindId::Planet;
    case GameFile::Corp: return KindId::Corp;
    case GameFile::Port: return KindId::Port;
    case GameFile::Sector: return KindId::Sector;
    case GameFile::Journal: return KindId::Journal;
    }
    return KindId::User;
}

// Entry i describes the GameFile whose value is i, and hostFile indexes by that value without a
// range check. kGameFileCount must therefore grow together with the enumeration.
std::array<HostFile, kGameFileCount> defaultHostFiles() {
    std::array<HostFile, kGameFileCount> files;
    for (std::size_t i = 0; i < kGameFileCount; ++i) {
        const GameFileKind& kind = gameFileKind(kindOf(static_cast<GameFile>(i)));
        files[i].fileName = kind.fileName;
        files[i].recordSize = kind.recordSize;
        files[i].exitCode = kind.exitCode;
    }
    return files;
}

HostFile& hostFile(GameSession& game, GameFile which) { return game.files[static_cast<std::size_t>(which)]; }

// Needs game.directory, which OpenConfig fixes, so the configuration has to be opened before the
// data files.
std::string gamePath(const GameSession& game, const char* fileName) {
    return gameFilePath(game.storage, game.directory, fileName);
}

// Releases whatever CloseHostFiles has not closed, without a report. Handles closed earlier were
// reset and are skipped.
GameSession::~GameSession() {
    for (HostFile& file : files) {
        if (file.fd.isOpen()) releaseFile(storage, file.fd);
        file.fd = {};
    }
}

// Callers pass errno straight after the failing call, before another call can change it. An error
// outside the listed ones keeps its number above the offset: ENOSPC, 28 on Linux, becomes 65536 +
// 28 = 65564.
int ioCodeFromErrno(int err) {
    switch (err) {
    case 0: return kIoOk;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case EBADF: return 6;
    default: return kIoUnmapped + err;
    }
}

// From this table ioCodeFromErrno yields only 2 to 6, and the reads and writes here add 100, 101
// and 103. Codes carried above kIoUnmapped match no case and get the default text.
const char* ioMessage(int code) {
    switch (code) {
    case 1: return "Invalid function number.";
    case 2: return "File not found.";
    case 3: return "Path not found.";
    case 4: return "Too many open files.";
    case 5: return "File access denied.";
    case 6: return "Invalid file handle.";
    case 12: return "Invalid file access code.";
    case 15: return "Invalid drive number.";
    case 16: return "Cannot remove current directory.";
    case 17: return "Cannot rename across drives.";
    case 18: return "No more files.";
    case 100: return "Disk read error.";
    case 101: return "Disk write error.";
    case 102: return "File not assigned.";
    case 103: return "File not open.";
    case 104: return "File not open for input.";
    case 105: return "File not open for output.";
    case 106: return "Invalid numeric format.";
    case 150: return "Disk is write-protected.";
    case 151: return "Bad drive request struct length.";
    case 152: return "Drive not ready.";
    case 154: return "CRC error in data.";
    case 156: return "Disk seek error.";
    case 157: return "Unknown media type.";
    case 158: return "Sector Not Found.";
    case 159: return "Printer out of paper.";
    case 160: return "Device write fault.";
    case 161: return "Device read fault.";
    case 162: return "Hardware failure.";
    case 200: return "Division by zero.";
    case 201: return "Range check error.";
    case 202: return "Stack overflow error.";
    case 203: return "Heap overflow error.";
    case 204: return "Invalid pointer operation.";
    case 205: return "Floating point overflow.";
    case 206: return "Floating point underflow.";
    case 207: return "Invalid floating point operation.";
    case 208: return "Overlay manager not installed.";
    case 209: return "Overlay file read error.";
    case 210: return "Object not initialized.";
    case 211: return "Call to abstract method.";
    case 212: return "Stream registration error.";
    case 213: return "Collection index out of range.";
    case 214: return "Collection overflow error.";
    case 215: return "Arithmetic overflow error.";
    case 216: return "General Protection fault.";
    default: return "Unknown.";
    }
}

bool CheckIO(int ioResult, const std::string& context, bool toLog) {
    if (ioResult == kIoOk) return false;
    // Takes the offset off for display only: 65564 is shown as 28, while ioMessage still receives
    // 65564 and so cannot pick the text of a DOS code.
    const int shown = ioResult >= kIoUnmapped ? ioResult - kIoUnmapped : ioResult;
    writeLine(lightGreen() + "**ERROR** " + green() + "[" + lightGreen() + decimalText(shown) + green() +
                  "] - " + lightGreen() + ioMessage(ioResult),
              true, toLog);
    writeLine(green() + "This error occurred: " + context, true, toLog);
    return true;
}

// The report goes to the screen only, as toLog keeps its default. The run ends even for code 0,
// for which CheckIO prints nothing.
void failIO(int exitCode, int ioResult, const std::string& context) {
    CheckIO(ioResult, context);
    failProgram(exitCode, ioResult, context);
}

// Ends with exit code 1 whichever file was meant, and with I/O code 0 because no read or write was
// attempted.
[[noreturn]] void reportNegativeRecord(const char* operation, std::int32_t k) {
    writeLine(lightGreen() + "**ERROR** ", true, false);
    writeLine(green() + "Negative Record Number passed to " + operation + "() - Record #" + lightGreen() +
                  decimalText(k),
              true, false);
    failProgram(1, 0, std::string("Negative Record Number passed to ") + operation + "()");
}

// Returns a code instead of ending the run, so each caller can word its own context. It does not
// compare the offset with the file's end: the journal and message appends rely on that to grow
// their files, while writeGameRecord checks first.
int positionedWrite(Storage& storage, HostFile& file, std::int64_t offset, const std::uint8_t* src, std::size_t size) {
    if (!file.fd.isOpen()) return 103;
    enterCriticalWrite();
    ssize_t put = writeFileAt(storage, file.fd, src, size, static_cast<off_t>(offset), file.path);
    // Left before the result is judged, so a failed write cannot return with the critical section
    // still entered.
    leaveCriticalWrite();
    // A short write counts as failed, although some of its bytes may already be in the file.
    if (put < 0 || static_cast<std::size_t>(put) != size) return kIoWriteFailed;
    // Scans read from blocks held in memory; without this a scan under way could hand out the
    // record as it was before the write.
    updateScannedBlocks(file, offset, src, size);
    return kIoOk;
}

// dest must have room for count records. Bytes are rounded down to whole records: with a record
// size of 100 and a count of 5, 250 bytes read give 2, and 99 bytes give 0, which is reported as a
// read past the end.
std::int32_t readGameRecords(GameSession& game, GameFile which, const char* operation, std::int32_t k,
                             std::int32_t count, std::uint8_t* dest) {
    if (k < 0) reportNegativeRecord(operation, k);
    HostFile& file = hostFile(game, which);
    // Stands when the file is not open, so that case ends in the same report as a failed read.
    int code = 103;
    std::int32_t got = 0;
    if (file.fd.isOpen()) {
        // Both factors are widened before multiplying, so a large record number does not overflow
        // 32-bit arithmetic.
        const off_t offset = static_cast<off_t>(k) * static_cast<off_t>(file.recordSize);
        const std::size_t size = static_cast<std::size_t>(count) * file.recordSize;
        const ssize_t n = readFileAt(game.storage, file.fd, dest, size, offset, file.path);
        got = n < 0 ? 0 : static_cast<std::int32_t>(static_cast<std::size_t>(n) / file.recordSize);
        code = n < 0 ? ioCodeFromErrno(errno) : got >= 1 ? kIoOk : kIoReadPastEnd;
    }
    if (code != kIoOk) failWith(file, code, "READING Record #" + recordText(k) + ", " + file.path);
    return got;
}

void readGameRecordPart(GameSession& game, GameFile which, const char* operation, std::int32_t k, std::size_t from,
                        std::size_t size, std::uint8_t* dest) {
    if (k < 0) reportNegativeRecord(operation, k);
    HostFile& file = hostFile(game, which);
    int code = 103;
    if (file.fd.isOpen()) {
        // With a record size of 100, k = 3 and from = 20, the read starts at byte 320 and lands at
        // dest + 20, where a full read would have put the same bytes.
        const off_t offset = static_cast<off_t>(k) * static_cast<off_t>(file.recordSize) + static_cast<off_t>(from);
        const ssize_t n = readFileAt(game.storage, file.fd, dest + from, size, offset, file.path);
        // Only a record the file holds whole is read, as readGameRecord reads it: a file cut
        // in the middle of record k fails at k whichever of its bytes are asked for.
        const bool whole = k < gameRecordCount(game.storage, file);
        code = n < 0 ? ioCodeFromErrno(errno) : static_cast<std::size_t>(n) == size && whole ? kIoOk : kIoReadPastEnd;
    }
    if (code != kIoOk) failWith(file, code, "READING Record #" + recordText(k) + ", " + file.path);
}

bool servedFromMemory(const HostFile& file) { return file.fd.where == FileHandle::Where::Store; }

// The count returned can be dropped: with one record asked for it is 1, or the run has already
// ended.
void readGameRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k, std::uint8_t* dest) {
    readGameRecords(game, which, operation, k, 1, dest);
}

void writeGameRecord(GameSession& game, GameFile which, const char* operation, std::int32_t k,
                     const std::uint8_t* src) {
    if (k < 0) reportNegativeRecord(operation, k);
    HostFile& file = hostFile(game, which);
    // Valid numbers run from 0 to the count less 1. The open test comes first because a closed
    // file counts 0 records and would be reported as a write past the end; it goes on to
    // positionedWrite and gets code 103 instead.
    if (file.fd.isOpen() && k >= gameRecordCount(game.storage, file)) refuseWritePastEnd(file, k);
    int code = positionedWrite(game.storage, file, static_cast<std::int64_t>(k) * file.recordSize, src, file.recordSize);
    if (code != kIoOk) failWith(file, code, "WRITING Record #" + recordText(k) + ", " + file.path);
}

// The division drops a torn tail: 250 bytes of 100-byte records count as 2. Record 0 is included,
// so the count is also the number the next appended record would take.
std::int32_t gameRecordCount(Storage& storage, const HostFile& file) {
    if (!file.fd.isOpen()) return 0;
    const std::int64_t size = fileSize(storage, file.fd);
    if (size <= 0) return 0;
    return static_cast<std::int32_t>(size / static_cast<std::int64_t>(file.recordSize));
}

std::int32_t gameRecordCount(GameSession& game, GameFile which) { return gameRecordCount(game.storage, hostFile(game, which)); }

// Does nothing for a file already open, so a repeated call keeps the handle.
void openGameFile(GameSession& game, GameFile which) {
    HostFile& file = hostFile(game, which);
    if (file.fd.isOpen()) return;
    int code = openExisting(game, file);
    // Only a session that may write creates files. In read-only mode a missing file, the journal
    // included, ends the run through the report below.
    if (game.mode == OpenMode::ReadWrite) {
        if (which == GameFile::Message && code == 2) {
            code = createEmpty(game, file);
            if (code == kIoOk) {
                writeMessagePlaceholder(game, file);
                return;
            }
        } else if (which == GameFile::Journal) {
            // A journal that fails to open for another reason makes the first append fail.
            if (code != 2) return;
            // The outcome falls through to the check below, so a journal that cannot be created
            // ends the run, unlike one that exists but does not open.
            code = createEmpty(game, file);
        }
    }
    if (code != kIoOk) failWith(file, code, std::string("OPENING ") + file.path);
}

void closeGameFile(GameSession& game, GameFile which) {
    HostFile& file = hostFile(game, which);
    if (!file.fd.isOpen()) return;
    int code = closeFile(game.storage, file.fd, file.path) == 0 ? kIoOk : ioCodeFromErrno(errno);
    // The handle is reset before any failure is raised, so the session's destructor does not
    // release it a second time.
    file.fd = {};
    if (code != kIoOk) failWith(file, code, std::string("CLOSING ") + file.path);
}

// The run ends at the first file that fails, and the files after it are not tried.
void OpenHostFiles(GameSession& game) {
    for (GameFile f : {GameFile::User, GameFile::Ship, GameFile::Message, GameFile::Planet, GameFile::Corp,
                       GameFile::Port, GameFile::Sector, GameFile::Journal})
        openGameFile(game, f);
}

// Files that are not open are skipped, so this also works after a partial opening or a second
// time.
void CloseHostFiles(GameSession& game) {
    for (GameFile f : {GameFile::User, GameFile::Ship, GameFile::Planet, GameFile::Message, GameFile::Corp,
                       GameFile::Port, GameFile::Sector, GameFile::Journal})
        closeGameFile(game, f);
}

}  // namespace rv
