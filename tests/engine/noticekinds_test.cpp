// The race's deeds read back from the notice texts: every text the engine builds is taken for
// what it tells, with the actor and victim it names, and no other text is taken for a deed.
#include <gtest/gtest.h>

#include "engine/noticetexts.h"
#include "engine/territory.h"
#include "race/noticekinds.h"
#include "race/racenames.h"

namespace rv {
namespace {

// Each row builds its text by calling the engine's own function and states the facts expected
// back, so a wording changed there without a matching change in classifyNotice fails here. A new
// notice function is covered only once it has a row.
TEST(NoticeKinds, EveryTextTheEngineBuildsIsReadForWhatItTells) {
    const NoticeStamp at{"09:05:00 PM", "05/20/27"};
    // The space matters: a reading that stopped at the first word would return "Ta" and fail the
    // actor check.
    const std::string n = "Ta Morev";
    // A victim whose name holds what the texts hold: the reading must not be led by it.
    const std::string v = "Bob's DESTROYED Crew";
    // The rows below fill these fields by position, so their order must stay text, kind, actor,
    // victim.
    struct Case {
        std::string text;
        NoticeKind kind;
        std::string actor;
        // Only a ship's owner counts as a victim: planetCapturedText gets "Terra", yet its row
        // expects an empty string here. The same holds for shipDestroyedMessage, which is given no
        // victim to name.
        std::string victim;
    };
    // planetPurgedJournal takes no actor, so its row expects the race's corporation name instead.
    // The last two rows, a free message and an empty text, must come back as Other.
    const Case cases[] = {
        {portDestroyedJournal(n, 412, at), NoticeKind::PortDestroyed, n, ""},
        {shipDestroyedJournal(n, v, 3, at), NoticeKind::ShipDestroyed, n, v},
        {shipDestroyedJournal(n, "Jane Trader", 0, at), NoticeKind::ShipDestroyed, n, "Jane Trader"},
        {shipDestroyedMessage(n, 3, at), NoticeKind::ShipDestroyed, n, ""},
        {planetCapturedText(n, "Terra", at), NoticeKind::PlanetCaptured, n, ""},
        {atomicDetonatorJournal(n, "Terra"), NoticeKind::PlanetDestroyed, n, ""},
        {atomicDetonatorMessage(n, "Terra", at), NoticeKind::PlanetDestroyed, n, ""},
        {planetPurgedJournal("Terra"), NoticeKind::PlanetDestroyed, kRaceCorporationName, ""},
        {mineKillMessage(44, n, 3, at), NoticeKind::RaceShipLost, "", ""},
        {mineKillJournal(n, 3, at), NoticeKind::RaceShipLost, "", ""},
        {quasarKillMessage("Terra", n, 3, at), NoticeKind::RaceShipLost, "", ""},
        {quasarKillJournal(n, 3), NoticeKind::RaceShipLost, "", ""},
        {fighterKillMessage(44, n, 3), NoticeKind::RaceShipLost, "", ""},
        {planetFighterKillMessage("Terra", n, 3, at), NoticeKind::RaceShipLost, "", ""},
        {planetFighterKillJournal(n, 3), NoticeKind::RaceShipLost, "", ""},
        {attackerDestroyedMessage(n, 3, 1, at), NoticeKind::RaceShipLost, "", ""},
        {attackerDestroyedJournal(n, 3, v, 1), NoticeKind::RaceShipLost, "", ""},
        {hazardDeathJournal(n, 3), NoticeKind::RaceShipLost, "", ""},
        {fightersDestroyedMessage(n, 1500, at), NoticeKind::Other, "", ""},
        {shieldsDestroyedMessage(n, 1500, "Terra", at), NoticeKind::Other, "", ""},
        {planetFightersMessage(n, 1500, "Terra", at), NoticeKind::Other, "", ""},
        {selfDestructJournal(n, at), NoticeKind::Other, "", ""},
        {photonJournal(n, at), NoticeKind::Other, "", ""},
        {limpetMessage(44, at), NoticeKind::Other, "", ""},
        {minesDisruptedMessage(n, 5, 44), NoticeKind::Other, "", ""},
        {mineDamageMessage(44, 900, n, 3, at), NoticeKind::Other, "", ""},
        {fighterDamageMessage(44, 900, n, 3, at), NoticeKind::Other, "", ""},
        {quasarMessage("Terra", n, 900, QuasarLevel::Sector, at), NoticeKind::Other, "", ""},
        {quasarJournal(n), NoticeKind::Other, "", ""},
        {shipAttackJournal(n, at), NoticeKind::Other, "", ""},
        {radiationJournal(n, v), NoticeKind::Other, "", ""},
        {planetAttackJournal(n, "Terra"), NoticeKind::Other, "", ""},
        {retreatJournal(n, "Terra"), NoticeKind::Other, "", ""},
        {"Starhawk says hello", NoticeKind::Other, "", ""},
        {"", NoticeKind::Other, "", ""},
    };
    for (const Case& c : cases) {
        const NoticeFacts f = classifyNotice(c.text);
        // EXPECT lets the remaining rows run after a mismatch, and the streamed text tells which
        // row failed.
        EXPECT_EQ(f.kind, c.kind) << c.text;
        // For Other and RaceShipLost the actor must be empty whatever the row says, so a name
        // entered in such a row is ignored.
        EXPECT_EQ(f.actor, c.kind == NoticeKind::Other || c.kind == NoticeKind::RaceShipLost ? "" : c.actor) << c.text;
        // The victim has no such exception: attackerDestroyedJournal is given v, but its row must
        // still spell out the empty victim.
        EXPECT_EQ(f.victim, c.victim) << c.text;
    }
}

}  // namespace
}  // namespace rv
