// Whether the race has played a game day already, so that a day is played once. The game's
// own records tell where they hold it: an alien that played its day to the end keeps that day
// as its last-on day, with its ship. Where they do not (every alien dead, delayed or out of
// turns that day, or the turn reset run after it), RAVUVADU.DAY tells.
#pragma once
#include <cstdint>

namespace rv {

struct GameSession;

// A race player of corporation raceCorp has `day` as its last-on day and a ship and a sector.
bool recordsShowDayPlayed(GameSession& game, std::int16_t raceCorp, std::int16_t day);
// The records show the day played, or RAVUVADU.DAY names it.
bool racePlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day);
// After a run that played `day`: RAVUVADU.DAY records it unless the records show it already.
void notePlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day);
// Before the records lose the trace of a played day (the turn reset moves every last-on day
// back): RAVUVADU.DAY records it when they show it and the file does not name it already.
void keepPlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day);

}  // namespace rv
