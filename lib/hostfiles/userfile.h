// Operations on player records.
#pragma once
#include <cstdint>

#include "hostfiles/userrecord.h"

namespace rv {

struct GameSession;

void ReadUser(GameSession& game, std::int32_t k, UserRecord& r);
void WriteUser(GameSession& game, std::int32_t k, const UserRecord& r);

bool UserInUse(const UserRecord& r);
std::int32_t FindEmptyUser(GameSession& game);
std::int32_t CountEmptyUsers(GameSession& game);
// Writes an emptied copy of r at record k; r itself is unchanged.
void DeleteUser(GameSession& game, const UserRecord& r, std::int32_t k);
UserRecord emptiedUser(const UserRecord& r, std::int16_t startDay);

inline constexpr std::int32_t kMaxExploredSector = 5000;
// The explored bit of sector s; false for s outside 1..sectorCount or above 5,000.
bool IsSectorExplored(const ConfigRecord& config, std::int32_t s, const UserRecord& r);
void MarkSectorExplored(const ConfigRecord& config, std::int32_t s, UserRecord& r);

}  // namespace rv
