// The daily turn reset of the race's players.
#pragma once

namespace rv {

// Gives every race player its turns for the day and moves its last-on day to yesterday.
void resetRaceTurns();

}  // namespace rv
