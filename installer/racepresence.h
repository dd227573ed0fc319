// What of the race a game holds already, read from the game itself: whatever the working
// directory holds, a game has the race once at most.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

struct GameSession;

struct RacePresence {
    std::vector<std::int16_t> corporations;   // the race's: bearing its name, or RAVUVADU.DAT's with a race member
    std::int32_t ships = 0;                   // ships in use under the race's ship names
    std::int32_t sectors = 0;                 // sectors of the race's nebula
    std::int32_t planets = 0;                 // planets in use that the race's corporation made

    bool found() const { return !corporations.empty() || ships != 0 || sectors != 0 || planets != 0; }
};

// Opens the player, ship, planet, corporation and sector files (the other game files stay
// closed: opening them may create one) and reads them, never past the end of a short file.
RacePresence findRaceInGame(GameSession& game);
// The same, without a word on the screen: nothing found when one of those files is not there
// (the run then reports it when it opens the game files).
RacePresence findRaceInGameQuietly(GameSession& game);

// The one light red line that names what was found and the way out.
std::string racePresenceLine(const RacePresence& presence);

}  // namespace rv
