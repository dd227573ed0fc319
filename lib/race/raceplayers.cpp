/*
 * Both tests search the whole alias for the marker; the second upper-cases the alias alone, so the
 * marker must stay in capitals.
 */
#include "race/raceplayers.h"

#include <string>

#include "frame/cp437.h"
#include "race/racenames.h"

namespace rv {

bool IsRacePlayer(const UserRecord& r) { return r.alias().find(kRacePlayerMarker) != std::string::npos; }

bool IsRacePlayerAnyCase(const UserRecord& r) {
    return upperCase(r.alias()).find(kRacePlayerMarker) != std::string::npos;
}

}  // namespace rv
