#include "race/noticekinds.h"

#include "hostfiles/hostcolour.h"

namespace rv {

namespace {

bool startsWith(const std::string& t, const std::string& head) { return t.compare(0, head.size(), head) == 0; }
bool holds(const std::string& t, const char* part) { return t.find(part) != std::string::npos; }

// The words right after the actor's name, in the order they are tried: the longer forms first.
struct Deed {
    const char* words;
    NoticeKind kind;
};
constexpr Deed kDeeds[] = {
    {" DESTROYED the Star Port in sector ", NoticeKind::PortDestroyed},
    {" CAPTURED  the planet ", NoticeKind::PlanetCaptured},
    {" DESTROYED  the planet ", NoticeKind::PlanetDestroyed},
};

// The race's ship lost: texts that name the defence first, or say the race's ship "was destroyed".
bool tellsOfRaceLoss(const std::string& t) {
    if ((startsWith(t, "Your mines in sector ") || startsWith(t, "Your fighters in sector ") ||
         startsWith(t, "Your fighters on ") || startsWith(t, "Quasar Cannon on planet ")) &&
        holds(t, " DESTROYED "))
        return true;
    return holds(t, " was DESTROYED") || holds(t, " was destroyed by collision");
}

// "NAME DESTROYED ..." past the deeds above: a ship, unless what follows counts fighters or shields.
NoticeFacts shipDestroyed(const std::string& t) {
    const std::size_t at = t.find(" DESTROYED ");
    if (at == std::string::npos || at == 0) return {};
    const std::string rest = t.substr(at + 11);
    if (holds(rest, " of your fighters") || holds(rest, " shields on ")) return {};
    if (startsWith(rest, "your ")) return {NoticeKind::ShipDestroyed, t.substr(0, at), ""};
    const std::size_t owner = rest.rfind("'s ");
    if (owner == std::string::npos || owner == 0) return {};
    return {NoticeKind::ShipDestroyed, t.substr(0, at), rest.substr(0, owner)};
}

}  // namespace

NoticeFacts classifyNotice(const std::string& text) {
    const std::string t = stripHostColours(text);
    if (tellsOfRaceLoss(t)) return {NoticeKind::RaceShipLost, "", ""};
    for (const Deed& d : kDeeds) {
        const std::size_t at = t.find(d.words);
        if (at != std::string::npos && at > 0) return {d.kind, t.substr(0, at), ""};
    }
    return shipDestroyed(t);
}

}  // namespace rv
