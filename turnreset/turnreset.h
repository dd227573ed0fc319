// The daily turn reset of the race's players.
#pragma once

namespace rv {

struct GameSession;
struct Settings;

// Gives every race player (the race's word in its alias, exactly so, and a member of the race's
// corporation) its turns for the day and moves its last-on day to yesterday.
void resetRaceTurns(GameSession& game, const Settings& settings);

}  // namespace rv
