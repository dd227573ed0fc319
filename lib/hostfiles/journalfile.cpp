#include "hostfiles/journalfile.h"

#include "frame/program.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagerecord.h"

namespace rv {

namespace {

constexpr int kJournalAppendExitCode = 1;

[[noreturn]] void failJournal(int code, const std::string& context) {
    CheckIO(code, context);
    stopProgram(kJournalAppendExitCode);
}

}  // namespace

void AppendJournal(const std::string& text) {
    HostFile& file = hostFile(GameFile::Journal);
    const std::int32_t n = gameRecordCount(GameFile::Journal);
    // A journal that did not open fails here, where the file would be positioned.
    if (file.fd < 0) failJournal(103, "SEEKING During WRITE, Record #" + decimalText(n) + ", " + gamePath(file.fileName));
    JournalRecord entry;
    entry.setText(text.substr(0, JournalLayout::text.count));
    entry.setEntryTime(gameTimeText());
    entry.setEntryDate(gameDateText());
    const int code = positionedWrite(file, static_cast<std::int64_t>(n) * static_cast<std::int64_t>(JournalRecord::size),
                                     entry.bytes.data(), JournalRecord::size);
    if (code != kIoOk)
        failJournal(code, "WRITING Record #" + decimalText(gameRecordCount(GameFile::Journal)) + ", " + file.path);
}

}  // namespace rv
