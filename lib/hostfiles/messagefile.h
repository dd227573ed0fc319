// Player messages in TWSMF.DAT: reading and writing by number, finding a free slot,
// appending, and deleting the messages of one player.
#pragma once
#include <cstdint>
#include <string>

#include "hostfiles/messagerecord.h"

namespace rv {

struct GameSession;

void ReadMessage(GameSession& game, std::int32_t k, MessageRecord& r);
void WriteAlien(GameSession& game, std::int32_t k, const MessageRecord& r);
// The number of records in TWSMF.DAT.
std::int32_t MessageFileSize(GameSession& game);

// The first record from 1 on whose toUser is 0; 0 when there is none.
std::int32_t FindEmptyMessage(GameSession& game);
// Writes the record into the first free slot, or at the end of the file.
void AppendMessage(GameSession& game, const MessageRecord& r);
// A message from `sender` to player `recipient`, stamped now. Only a player record number
// from 1 to userCount is ever addressed: any other recipient writes nothing.
void sendToPlayer(GameSession& game, std::int16_t sender, std::int32_t recipient, const std::string& text);
// Empties every message to player u from record 1 on, showing and logging each.
void DeleteMessagesTo(GameSession& game, std::int32_t u);

}  // namespace rv
