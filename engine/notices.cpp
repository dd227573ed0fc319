// Delivery of the notices: the progress lines, the player messages and the journal entries.
#include "notices.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "hostfiles/config.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/journalfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"

#include "enginerun.h"

namespace rv {

namespace {

// Highest corporation number that ownerHasRecord accepts, inclusive. The number of records in the
// corporation file is a second limit, so a number must pass both.
constexpr std::int32_t kLastCorporation = 50;

// A green progress line announcing one message or journal entry.
void noticeLine(const std::string& text, int indent = 6) {
    // The line is colour, blanks, arrow, one blank, then the text. The cast needs an indent of
    // zero or more: a negative value would become a huge size and the string constructor would
    // throw.
    writeLine(green() + std::string(static_cast<std::size_t>(indent), ' ') + kArrow + " " + text);
}

}  // namespace

// Time and date come from two separate calls, and the date is formatted by the session's
// configuration. Nothing is cached, so a notice that asks once for its message and again for its
// journal entry can show two different times if the clock moves on in between.
NoticeStamp noticeStampNow(const GameSession& game) { return {gameTimeText(), gameDateText(game.config)}; }

// The sign of the code picks the branch: a positive code is a player number checked against the
// user count, and anything else is turned into a corporation number first.
bool ownerHasRecord(GameSession& game, std::int16_t owner) {
    if (owner > 0) return owner <= game.config.userCount();
    const std::int32_t c = corporationOfOwnerCode(owner);
    // The comparison with the record count is strict, so a count of 10 admits corporations 1 to 9,
    // and corporation 50 needs a count of at least 51. The range tests stand first, so the count
    // is not asked for when the number is already out of range.
    return c >= 1 && c <= kLastCorporation && c < gameRecordCount(game, GameFile::Corp);
}

// A code without a record ends here silently, which lets the notices below pass on whatever owner
// code they were given. Mind the argument order: sendToPlayer takes the sender before the owner,
// while this function and sendToCorporation take the owner first. Both are 16-bit integers, so a
// swap would still compile.
void sendNotice(GameSession& game, std::int16_t owner, std::int16_t sender, const std::string& text) {
    if (!ownerHasRecord(game, owner)) return;
    if (owner > 0)
        sendToPlayer(game, sender, owner, text);
    else
        sendToCorporation(game, owner, sender, text);
}

// This can also be called directly, so it repeats the record check. The test for a positive owner
// is needed beside it, because ownerHasRecord accepts player numbers too and a player would
// otherwise be taken for a corporation.
void sendToCorporation(GameSession& game, std::int16_t owner, std::int16_t sender, const std::string& text) {
    if (owner > 0 || !ownerHasRecord(game, owner)) return;
    const std::int32_t c = corporationOfOwnerCode(owner);
    UserRecord member;
    // The search starts from 0 and continues from the last player found; a result of 0 means there
    // are no more. A corporation without members therefore sends nothing.
    for (std::int32_t i = nextPlayerInCorporation(game, c, 0); i != 0; i = nextPlayerInCorporation(game, c, i)) {
        ReadUser(game, i, member);
        // The corporation number is checked again on the record just read, so a message goes out
        // only when the player's own record agrees with what the search returned.
        if (member.corpNumber() == c) sendToPlayer(game, sender, i, text);
    }
}

// The builders in noticetexts.cpp already cut their texts to this length, so the cut matters for a
// caller that passes its own text. A shorter text passes unchanged, since substr stops at the end
// of the string.
void writeJournal(GameSession& game, const std::string& text) {
    AppendJournal(game, text.substr(0, kNoticeTextLength));
}

// The progress line comes before the work it announces, a pattern the other notices with progress
// lines follow.
void selfDestructNotice(GameSession& game, const std::string& name) {
    noticeLine("Writing Self Destruct Message to Daily Journal... ");
    writeJournal(game, selfDestructJournal(name, noticeStampNow(game)));
}

// The message and the journal entry are independent. When the owner code names no record,
// sendNotice drops the message, yet both progress lines still appear and the journal is still
// written. Only the message carries the time; the journal text is built without a stamp.
void atomicDetonatorNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner) {
    noticeLine("Sending Message to PREVIOUS Planet Owner... ");
    sendNotice(game, owner, kFromNobody, atomicDetonatorMessage(name, planet, noticeStampNow(game)));
    noticeLine("Writing Planet Destroyed Message to Daily Journal... ");
    writeJournal(game, atomicDetonatorJournal(name, planet));
}

// One builder supplies both texts, but it is called twice with a fresh stamp each time, so the two
// copies match except perhaps in their time and date.
void planetCapturedNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner) {
    noticeLine("Sending Message to PREVIOUS Planet Owner... ");
    sendNotice(game, owner, kFromNobody, planetCapturedText(name, planet, noticeStampNow(game)));
    noticeLine("Writing Message to Daily Journal... ");
    writeJournal(game, planetCapturedText(name, planet, noticeStampNow(game)));
}

void portDestroyedNotice(GameSession& game, const std::string& name, std::int32_t sector) {
    noticeLine("Writing Port Destroyed Message to Daily Journal... ");
    writeJournal(game, portDestroyedJournal(name, sector, noticeStampNow(game)));
}

void photonNotice(GameSession& game, const std::string& name) {
    writeJournal(game, photonJournal(name, noticeStampNow(game)));
}

void hazardDeathNotice(GameSession& game, const std::string& name, int shipClass) {
    noticeLine("Writing Ship Destroyed Message to Daily Journal... ");
    writeJournal(game, hazardDeathJournal(name, shipClass));
}

// The line is indented by 8 blanks instead of the default 6. No ship name is passed because the
// text tells the owner only where and when the limpet was activated.
void limpetNotice(GameSession& game, std::int32_t sector, std::int16_t owner) {
    noticeLine("Sending Message to Limpet Owner... ", 8);
    sendNotice(game, owner, kFromMines, limpetMessage(sector, noticeStampNow(game)));
}

// The count and the sector are both integers of different width, and a swap would convert
// silently: the count comes first here and in the builder.
void minesDisruptedNotice(GameSession& game, const std::string& name, std::int64_t count, std::int32_t sector,
                          std::int16_t owner) {
    noticeLine("Sending Mines Disrupted Message to Mine Owner... ");
    sendNotice(game, owner, kFromNobody, minesDisruptedMessage(name, count, sector));
}

void mineDamageNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                      std::int64_t damage, std::int16_t owner) {
    noticeLine("Sending Damage Message to Mine Owner... ");
    sendNotice(game, owner, kFromNobody, mineDamageMessage(sector, damage, name, shipClass, noticeStampNow(game)));
}

// The owner's message gives the sector, while the journal entry that everyone can be shown leaves
// it out and says only that some mines did it.
void mineKillNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                    std::int16_t owner) {
    noticeLine("Sending Ship Destroyed Message to Mine Owner... ");
    sendNotice(game, owner, kFromNobody, mineKillMessage(sector, name, shipClass, noticeStampNow(game)));
    noticeLine("Writing Ship Destroyed Message to Daily Journal... ");
    writeJournal(game, mineKillJournal(name, shipClass, noticeStampNow(game)));
}

// The builder takes the planet before the ship's name, the reverse of the order here. Both are
// strings, so the compiler would not catch a swap. Damage and level reach only the owner; the
// journal gets just the name.
void quasarNotice(GameSession& game, const std::string& name, const std::string& planet, std::int64_t damage,
                  QuasarLevel level, std::int16_t owner) {
    noticeLine("Sending Quasar Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, quasarMessage(planet, name, damage, level, noticeStampNow(game)));
    noticeLine("Writing Quasar Message to Daily Journal... ");
    writeJournal(game, quasarJournal(name));
}

void quasarKillNotice(GameSession& game, const std::string& name, int shipClass, const std::string& planet,
                      std::int16_t owner) {
    noticeLine("Sending Ship Destroyed Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, quasarKillMessage(planet, name, shipClass, noticeStampNow(game)));
    noticeLine("Writing Ship Destroyed Message to Daily Journal... ");
    writeJournal(game, quasarKillJournal(name, shipClass));
}

// This reports the damage figure and leaves the kill itself to fighterKillNotice, so the owner
// receives two messages when the caller uses both.
void fighterDamageNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                         std::int64_t damage, std::int16_t owner) {
    noticeLine("Sending Fighter Attack Message to Fighter Owner... ");
    sendNotice(game, owner, kFromFighters,
               fighterDamageMessage(sector, damage, name, shipClass, noticeStampNow(game)));
}

void fighterKillNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                       std::int16_t owner) {
    noticeLine("Sending Ship Destroyed Message to Fighter Owner... ");
    sendNotice(game, owner, kFromMines, fighterKillMessage(sector, name, shipClass));
}

void fightersDestroyedNotice(GameSession& game, const std::string& name, std::int64_t count, std::int16_t owner) {
    noticeLine("Sending Fighters Destroyed Message to Fighter Owner... ");
    sendNotice(game, owner, kFromFighters, fightersDestroyedMessage(name, count, noticeStampNow(game)));
}

void shipAttackNotice(GameSession& game, const std::string& name) {
    noticeLine("Writing Ship Attack Message to Daily Journal... ");
    writeJournal(game, shipAttackJournal(name, noticeStampNow(game)));
}

// The victim is named in the journal but gets no message, which is why no owner code is taken.
void radiationNotice(GameSession& game, const std::string& name, const std::string& victim) {
    noticeLine("Writing Radiation Damage Message to Daily Journal... ");
    writeJournal(game, radiationJournal(name, victim));
}

// The owner's message identifies the lost ship by class alone, and the journal adds the victim's
// name for readers who do not own it.
void shipDestroyedNotice(GameSession& game, const std::string& name, const std::string& victim, int victimClass,
                         std::int16_t owner) {
    noticeLine("Sending Destroyed Ship Message to Ship Owner... ");
    sendNotice(game, owner, kFromNobody, shipDestroyedMessage(name, victimClass, noticeStampNow(game)));
    noticeLine("Writing Destroyed Ship Message to Daily Journal... ");
    writeJournal(game, shipDestroyedJournal(name, victim, victimClass, noticeStampNow(game)));
}

// Two ship classes travel together as plain integers: raceClass is the attacker that was lost,
// victimClass the ship it attacked. Swapping them would compile and exchange the ships in both
// texts.
void attackerDestroyedNotice(GameSession& game, const std::string& name, int raceClass, const std::string& victim,
                             int victimClass, std::int16_t owner) {
    noticeLine("Sending Ship Destroyed Message to Ship Owner... ");
    sendNotice(game, owner, kFromNobody, attackerDestroyedMessage(name, raceClass, victimClass, noticeStampNow(game)));
    noticeLine("Writing Ship Destroyed Message to Daily Journal... ");
    writeJournal(game, attackerDestroyedJournal(name, raceClass, victim, victimClass));
}

void planetAttackNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner) {
    noticeLine("Sending Planet Attack Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, planetAttackMessage(name, planet, noticeStampNow(game)));
    noticeLine("Writing Planet Attack Message to Daily Journal... ");
    writeJournal(game, planetAttackJournal(name, planet));
}

void retreatNotice(GameSession& game, const std::string& name, const std::string& planet) {
    noticeLine("Writing Retreat Message to Daily Journal... ");
    writeJournal(game, retreatJournal(name, planet));
}

// Points stand between the name and the planet here and in the builder. There is no journal entry,
// so an owner code without a record leaves the progress line as the only trace.
void shieldsDestroyedNotice(GameSession& game, const std::string& name, std::int64_t points, const std::string& planet,
                            std::int16_t owner) {
    noticeLine("Sending Planetary Shields Destroyed Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, shieldsDestroyedMessage(name, points, planet, noticeStampNow(game)));
}

void planetFightersNotice(GameSession& game, const std::string& name, std::int64_t count, const std::string& planet,
                          std::int16_t owner) {
    noticeLine("Sending Fighters Destroyed Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, planetFightersMessage(name, count, planet, noticeStampNow(game)));
}

// As with the quasar notices, the message builder wants the planet first and the name second,
// while the journal builder takes no planet at all.
void planetFighterKillNotice(GameSession& game, const std::string& name, int raceClass, const std::string& planet,
                             std::int16_t owner) {
    noticeLine("Sending Ship Destroyed Message to Planet Owner... ");
    sendNotice(game, owner, kFromNobody, planetFighterKillMessage(planet, name, raceClass, noticeStampNow(game)));
    noticeLine("Writing Ship Destroyed Message to Daily Journal... ");
    writeJournal(game, planetFighterKillJournal(name, raceClass));
}

}  // namespace rv
