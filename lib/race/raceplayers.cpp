/*
 * Tells the race's records from others by two tests, the race's word in an alias and the race
 * corporation's name in a corporation record. A player must pass the alias test and also sit in a
 * given corporation, whose number can come from the search over the corporation file.
 */
#include "race/raceplayers.h"

#include <algorithm>
#include <string>

#include "frame/cp437.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "race/racenames.h"

namespace rv {

bool aliasHoldsRaceWord(const UserRecord& r, RaceWordCase wordCase) {
    const std::string alias = wordCase == RaceWordCase::Exact ? r.alias() : upperCase(r.alias());
    return alias.find(kRacePlayerMarker) != std::string::npos;
}

bool bearsRaceName(const CorpRecord& c) {
    return upperCase(c.name()).find(kRaceCorporationName) != std::string::npos;
}

bool IsRacePlayer(const UserRecord& r, std::int16_t raceCorp, RaceWordCase wordCase) {
    // Without the lower bound, a raceCorp of 0 (no corporation) would match marked players whose
    // corpNumber is 0.
    return raceCorp >= 1 && r.corpNumber() == raceCorp && aliasHoldsRaceWord(r, wordCase);
}

bool IsRacePlayer(const UserRecord& r, const std::vector<std::int16_t>& raceCorps, RaceWordCase wordCase) {
    return std::any_of(raceCorps.begin(), raceCorps.end(),
                       [&](std::int16_t c) { return IsRacePlayer(r, c, wordCase); });
}

std::vector<std::int16_t> findRaceCorporations(GameSession& game) {
    std::vector<std::int16_t> found;
    // Numbering starts at 1, so a count of 11 records gives 1 to 10, and a count of 0 skips the
    // loop.
    const std::int32_t last = std::min(kCorpCount, gameRecordCount(game, GameFile::Corp) - 1);
    CorpRecord corp;
    for (std::int32_t c = 1; c <= last; ++c) {
        ReadCorp(game, c, corp);
        if (bearsRaceName(corp)) found.push_back(static_cast<std::int16_t>(c));
    }
    return found;
}

std::int16_t findRaceCorporation(GameSession& game, std::int16_t named) {
    const std::vector<std::int16_t> found = findRaceCorporations(game);
    // With 3 and 7 both bearing the name, a named 7 stays 7 while a named 0 gives 3.
    if (found.empty() || std::find(found.begin(), found.end(), named) != found.end()) return named;
    return found.front();
}

}  // namespace rv
