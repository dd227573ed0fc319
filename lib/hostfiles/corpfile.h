// Reading, writing, finding and emptying corporation records.
#pragma once
#include <cstdint>

#include "hostfiles/corprecord.h"

namespace rv {

struct GameSession;

void ReadCorp(GameSession& game, std::int32_t k, CorpRecord& r);
void WriteCorp(GameSession& game, std::int32_t k, const CorpRecord& r);

// A corporation exists when it has both a name and a chief executive.
bool CorpInUse(const CorpRecord& r);
std::int32_t FindEmptyCorp(GameSession& game);
std::int32_t CountEmptyCorps(GameSession& game);
// Empties r (names and password to length 0, createdDate eight blanks, offsets 102 to the
// end to 0) and writes it at record k.
void DeleteCorp(GameSession& game, CorpRecord& r, std::int32_t k);
void emptyCorp(CorpRecord& r);

}  // namespace rv
