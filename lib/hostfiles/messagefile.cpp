#include "hostfiles/messagefile.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/program.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/hostfile.h"

namespace rv {

namespace {

constexpr int kMessageExitCode = 4;

HostFile& messageFile() { return hostFile(GameFile::Message); }

// The name the file is open under, else the name it would be opened under now.
std::string messagePath() {
    const HostFile& file = messageFile();
    return file.fd >= 0 ? file.path : gamePath(file.fileName);
}

[[noreturn]] void failMessageFile(int code, const std::string& context) {
    CheckIO(code, context);
    stopProgram(kMessageExitCode);
}

void writeMessageAt(std::int64_t offset, const MessageRecord& r) {
    int code = positionedWrite(messageFile(), offset, r.bytes.data(), MessageRecord::size);
    if (code != kIoOk) failMessageFile(code, "WRITING " + messagePath());
}

void showDeletedMessage(const MessageRecord& m) {
    writeLine(red() + "  " + kArrow + " Message To [" + lightRed() + decimalText(m.toUser()) + red() + "] From [" +
              lightRed() + decimalText(m.fromUser()) + red() + "], Dated [" + lightRed() + m.sentDate() + red() +
              "] at [" + lightRed() + m.sentTime() + red() + "] Deleted...");
    writeLine(lightGreen() + stripHostColours(m.text()));
}

}  // namespace

void ReadMessage(std::int32_t k, MessageRecord& r) { readRecord(GameFile::Message, "ReadMessage", k, r); }

void WriteAlien(std::int32_t k, const MessageRecord& r) {
    if (k < 0) reportNegativeRecord("WriteAlien", k);
    writeMessageAt(static_cast<std::int64_t>(k) * static_cast<std::int64_t>(MessageRecord::size), r);
}

std::int32_t MessageFileSize() { return gameRecordCount(GameFile::Message); }

std::int32_t FindEmptyMessage() {
    if (messageFile().fd < 0) failMessageFile(103, "RESETTING " + messagePath() + " in FindEmptyMessage()");
    MessageRecord scratch;
    const std::int32_t count = MessageFileSize();
    for (std::int32_t i = 1; i < count; ++i) {
        ReadMessage(i, scratch);
        if (scratch.toUser() == 0) return i;
    }
    return 0;
}

void AppendMessage(const MessageRecord& r) {
    const MessageRecord copy = r;
    const std::int32_t slot = FindEmptyMessage();
    if (slot != 0) {
        WriteAlien(slot, copy);
        return;
    }
    // The end of the last whole record: a torn tail is overwritten, never built on.
    writeMessageAt(static_cast<std::int64_t>(MessageFileSize()) * static_cast<std::int64_t>(MessageRecord::size), copy);
}

void sendToPlayer(std::int16_t sender, std::int32_t recipient, const std::string& text) {
    if (recipient < 1 || recipient > gameConfig().userCount()) return;
    MessageRecord m;
    m.setToUser(static_cast<std::int16_t>(recipient));
    m.setFromUser(sender);
    m.setSentTime(gameTimeText());
    m.setSentDate(gameDateText());
    m.setText(text.substr(0, MessageLayout::text.count));
    AppendMessage(m);
}

void DeleteMessagesTo(std::int32_t u) {
    if (MessageFileSize() < 2) return;
    if (messageFile().fd < 0) return;
    MessageRecord m;
    for (std::int32_t i = 1; i < MessageFileSize(); ++i) {
        ReadMessage(i, m);
        if (m.toUser() != u) continue;
        showDeletedMessage(m);
        m.setToUser(0);
        m.setFromUser(0);
        m.bytes[MessageLayout::text.offset] = 0;  // the characters stay behind the lengths
        m.bytes[MessageLayout::sentTime.offset] = 0;
        m.bytes[MessageLayout::sentDate.offset] = 0;
        WriteAlien(i, m);
    }
}

}  // namespace rv
