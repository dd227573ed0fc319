// What a message or journal text of the race's notices tells: read back from the texts the
// engine's notices build (engine/noticetexts.h), so that a report counts the race's deeds by the
// very words the engine writes. The one place that reads those words; the engine's tests hold
// it to every text the engine builds.
#pragma once
#include <string>

namespace rv {

enum class NoticeKind {
    Other,            // any other text, a human's or the game's own among them
    PortDestroyed,    // "NAME DESTROYED the Star Port in sector N ..."
    ShipDestroyed,    // "NAME DESTROYED VICTIM's CLASS ..." (journal) or "NAME DESTROYED your CLASS ..." (message)
    PlanetCaptured,   // "NAME CAPTURED  the planet P ..."
    PlanetDestroyed,  // "NAME DESTROYED  the planet P ...": a detonator, or the corporation's purge
    RaceShipLost,     // a race ship destroyed: by mines, fighters, a quasar cannon, a hazard or its quarry
};

struct NoticeFacts {
    NoticeKind kind = NoticeKind::Other;
    std::string actor;    // who did it, as the text names it (a race player's realName, or the corporation)
    std::string victim;   // ShipDestroyed in the journal: the pilot or owner named; empty in a message
};

// Reads a text as stored (with the game's colour codes).
NoticeFacts classifyNotice(const std::string& text);

}  // namespace rv
