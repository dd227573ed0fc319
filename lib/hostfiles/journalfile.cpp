/*
 * Stamps a text with the current time and game date and writes it after the last whole journal
 * record. The record count gives the offset, so with 3 records the entry starts at 3 times the
 * record size and a torn tail is overwritten. The file must have been opened by openGameFile.
 */
#include "hostfiles/journalfile.h"

#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/session.h"

namespace rv {

namespace {

constexpr int kJournalAppendExitCode = 1;

[[noreturn]] void failJournal(int code, const std::string& context) { failIO(kJournalAppendExitCode, code, context); }

}  // namespace

void AppendJournal(GameSession& game, const std::string& text) {
    HostFile& file = hostFile(game, GameFile::Journal);
    const std::int32_t n = gameRecordCount(game.storage, file);
    // A journal that did not open fails here, where the file would be positioned.
    if (!file.fd.isOpen()) failJournal(103, "SEEKING During WRITE, Record #" + decimalText(n) + ", " + gamePath(game, file.fileName));
    JournalRecord entry;
    entry.setText(text.substr(0, JournalLayout::text.count));
    entry.setEntryTime(gameTimeText());
    entry.setEntryDate(gameDateText(game.config));
    // writeGameRecord would refuse record n as past the end.
    const int code = positionedWrite(game.storage, file, static_cast<std::int64_t>(n) * static_cast<std::int64_t>(JournalRecord::size),
                                     entry.bytes.data(), JournalRecord::size);
    if (code != kIoOk)
        failJournal(code, "WRITING Record #" + decimalText(gameRecordCount(game.storage, file)) + ", " + file.path);
    // Reached only after a complete write.
    ++game.tally.journalEntries;
}

}  // namespace rv
