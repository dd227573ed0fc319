/*
 * Stores, finds and empties the messages between players. A record addressed to 0 is free:
 * AppendMessage reuses one when FindEmptyMessage finds it, and otherwise writes after the last
 * whole record. Searches ask nextMessageTo for records by addressee, and both ways of writing here
 * report the new content through noteMessageWritten, so a new way of writing must do the same. The
 * message file has to be open before a message is sent.
 */
#include "hostfiles/messagefile.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"

namespace rv {

namespace {

constexpr int kMessageExitCode = 4;

HostFile& messageFile(GameSession& game) { return hostFile(game, GameFile::Message); }

// The name the file is open under, else the name it would be opened under now.
std::string messagePath(GameSession& game) {
    const HostFile& file = messageFile(game);
    return file.fd.isOpen() ? file.path : gamePath(game, file.fileName);
}

[[noreturn]] void failMessageFile(int code, const std::string& context) { failIO(kMessageExitCode, code, context); }

// Leaves noteMessageWritten to the caller, as only the offset is known here and not the record
// number.
void writeMessageAt(GameSession& game, std::int64_t offset, const MessageRecord& r) {
    int code = positionedWrite(game.storage, messageFile(game), offset, r.bytes.data(), MessageRecord::size);
    if (code != kIoOk) failMessageFile(code, "WRITING " + messagePath(game));
}

void showDeletedMessage(const MessageRecord& m) {
    writeLine(red() + "  " + kArrow + " Message To [" + lightRed() + decimalText(m.toUser()) + red() + "] From [" +
              lightRed() + decimalText(m.fromUser()) + red() + "], Dated [" + lightRed() + m.sentDate() + red() +
              "] at [" + lightRed() + m.sentTime() + red() + "] Deleted...");
    writeLine(lightGreen() + stripHostColours(m.text()));
}

}  // namespace

void ReadMessage(GameSession& game, std::int32_t k, MessageRecord& r) {
    readRecord(game, GameFile::Message, "ReadMessage", k, r);
}

void WriteAlien(GameSession& game, std::int32_t k, const MessageRecord& r) {
    writeRecord(game, GameFile::Message, "WriteAlien", k, r);
    noteMessageWritten(game, k, r);
}

std::int32_t MessageFileSize(GameSession& game) { return gameRecordCount(game, GameFile::Message); }

std::int32_t FindEmptyMessage(GameSession& game) {
    if (!messageFile(game).fd.isOpen()) failMessageFile(103, "RESETTING " + messagePath(game) + " in FindEmptyMessage()");
    MessageRecord scratch;
    // The result 0 means that no record was found, so record 0 can never be offered as free.
    for (std::int32_t i = nextMessageTo(game, 0, 0); i != 0; i = nextMessageTo(game, 0, i)) {
        ReadMessage(game, i, scratch);
        // The record itself decides, not the search: one that turns out to have an addressee is
        // passed over.
        if (scratch.toUser() == 0) return i;
    }
    return 0;
}

void AppendMessage(GameSession& game, const MessageRecord& r) {
    // Taken before the search, so the message is written as it was handed in even if r refers to
    // storage that changes meanwhile.
    const MessageRecord copy = r;
    const std::int32_t slot = FindEmptyMessage(game);
    if (slot != 0) {
        WriteAlien(game, slot, copy);
        return;
    }
    // The end of the last whole record: a torn tail is overwritten, never built on.
    const std::int32_t end = MessageFileSize(game);
    writeMessageAt(game, static_cast<std::int64_t>(end) * static_cast<std::int64_t>(MessageRecord::size), copy);
    noteMessageWritten(game, end, copy);
}

void sendToPlayer(GameSession& game, std::int16_t sender, std::int32_t recipient, const std::string& text) {
    // A recipient outside 1 to userCount is dropped without a report and is not tallied.
    if (recipient < 1 || recipient > game.config.userCount()) return;
    MessageRecord m;
    m.setToUser(static_cast<std::int16_t>(recipient));
    m.setFromUser(sender);
    m.setSentTime(gameTimeText());
    m.setSentDate(gameDateText(game.config));
    m.setText(text.substr(0, MessageLayout::text.count));
    AppendMessage(game, m);
    ++game.tally.messagesSent;
}

void DeleteMessagesTo(GameSession& game, std::int32_t u) {
    // A new file holds only the placeholder at record 0, addressed to player 1, and it stays even
    // when u is 1.
    if (MessageFileSize(game) < 2) return;
    if (!messageFile(game).fd.isOpen()) return;
    MessageRecord m;
    for (std::int32_t i = nextMessageTo(game, u, 0); i != 0; i = nextMessageTo(game, u, i)) {
        ReadMessage(game, i, m);
        if (m.toUser() != u) continue;
        // Shown before the fields are cleared, because the notice prints them.
        showDeletedMessage(m);
        // Addressee 0 is what frees the record for FindEmptyMessage.
        m.setToUser(0);
        m.setFromUser(0);
        m.bytes[MessageLayout::text.offset] = 0;  // the characters stay behind the lengths
        m.bytes[MessageLayout::sentTime.offset] = 0;
        m.bytes[MessageLayout::sentDate.offset] = 0;
        WriteAlien(game, i, m);
    }
}

}  // namespace rv
