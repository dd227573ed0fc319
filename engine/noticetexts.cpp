/*
 * Builds the text of each notice as one string, with colour codes embedded between the words.
 * Small helpers format the recurring pieces (names, ship classes, numbers, the time ending), and
 * each public builder joins them and passes the result through cutNotice. A helper that sets a
 * colour does not restore the previous one, so a builder must set the next colour itself before
 * plain words follow. Nothing is stored or sent here: the result depends on the arguments and the
 * ship class table, and the callers deliver it.
 */
#include "noticetexts.h"

#include <string>

#include "frame/text.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/shipclass.h"

namespace rv {

namespace {

// The code for colour n, placed directly before the words it colours. It becomes part of the
// string, so it uses up some of the length that cutNotice allows.
std::string C(int n) { return hostColour(n, 0); }
// The blinking form of colour n.
std::string B(int n) { return hostColour(n + 128, 0); }

// The limit counts colour codes as well as visible characters. The cut falls at the end, so in an
// overlong text the closing words, often the time and date, are lost first.
std::string cutNotice(const std::string& text) { return text.substr(0, kNoticeTextLength); }

// Plain digits, used for sector numbers and for the counts of sector mines and fighters.
std::string whole(std::int64_t v) { return std::to_string(v); }
// Digits passed through insertThousands, used for damage, shield points and planet fighters. With
// sector 1200 and damage 1200 in one message, only the damage goes through the grouping.
std::string amount(std::int64_t v) { return insertThousands(std::to_string(v)); }

// The class's colour and its name padded to 19 characters.
std::string paddedClass(int c) { return classColour(c) + shipClassEntry(c).name; }
// The class name without its padding. A name of 10 characters padded to 19 puts nine extra blanks
// before the next word with paddedClass, and none here.
std::string trimmedClass(int c) { return classColour(c) + trimRight(shipClassEntry(c).name); }

// " at " time " on " date, the ending of most texts.
std::string stamped(const NoticeStamp& at) { return C(2) + " at " + C(14) + at.time + C(2) + " on " + C(14) + at.date; }

// Trailing blanks go, so that a following "'s" sits right against the name. It serves for victims
// as well as for the race player, and leaves colour 11 in force.
std::string racer(const std::string& name) { return C(11) + trimRight(name); }
// Same trimming as racer, but in colour 5, so a planet stands out from a player in the same
// sentence.
std::string planetName(const std::string& planet) { return C(5) + trimRight(planet); }

}  // namespace

// The time is spelled out in place of stamped(), which would show the same words but add another
// colour code before "at".
std::string selfDestructJournal(const std::string& name, const NoticeStamp& at) {
    return cutNotice(racer(name) + C(2) + " self-destructed at " + C(14) + at.time + C(2) + " on " + C(14) + at.date);
}

// "atomic detonator " already ends in a blank, so "at" follows without one. Using stamped() here
// would double the blank.
std::string atomicDetonatorMessage(const std::string& name, const std::string& planet, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + C(2) + " the planet " + planetName(planet) + C(2) +
                     " with an " + C(12) + "atomic detonator " + C(2) + "at " + C(14) + at.time + C(2) + " on " +
                     C(14) + at.date);
}

// The same opening as the message, without the weapon or the time.
std::string atomicDetonatorJournal(const std::string& name, const std::string& planet) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + C(2) + " the planet " + planetName(planet));
}

// Serves both the previous owner's message and the journal, so any change of wording shows up in
// both. It must therefore not address the reader as "you".
std::string planetCapturedText(const std::string& name, const std::string& planet, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " CAPTURED " + C(2) + " the planet " + planetName(planet) + stamped(at));
}

std::string portDestroyedJournal(const std::string& name, std::int32_t sector, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED" + C(2) + " the Star Port in sector " + C(14) + whole(sector) +
                     stamped(at));
}

// The text says "somewhere" and the function takes no sector, so the journal does not give away
// where the missile was fired.
std::string photonJournal(const std::string& name, const NoticeStamp& at) {
    return cutNotice(racer(name) + C(2) + " launched a Photon Missle somewhere at " + C(14) + at.time + C(2) + " on " +
                     C(14) + at.date);
}

// The name leaves colour 11 in force, so C(2) is set before "'s"; the class then brings its own
// colour and needs another C(2) after it.
std::string hazardDeathJournal(const std::string& name, int shipClass) {
    return cutNotice(racer(name) + C(2) + "'s " + paddedClass(shipClass) + C(2) + " was " + B(12) + "destroyed" + C(2) +
                     " by collision with a Navigational Hazzard!");
}

// No name opens this text, so it sets its first colour itself.
std::string limpetMessage(std::int32_t sector, const NoticeStamp& at) {
    return cutNotice(C(2) + "Limpet mine activated in " + C(14) + whole(sector) + stamped(at));
}

// "disrupted" uses the steady colour 12, where the texts about destruction use the blinking form.
std::string minesDisruptedMessage(const std::string& name, std::int64_t count, std::int32_t sector) {
    return cutNotice(racer(name) + C(12) + " disrupted " + C(14) + whole(count) + C(2) + " of your mines in sector " +
                     C(14) + whole(sector));
}

// The sector comes first and the damage second, both as integers, and they are formatted
// differently: the sector by whole, the damage by amount.
std::string mineDamageMessage(std::int32_t sector, std::int64_t damage, const std::string& name, int shipClass,
                              const NoticeStamp& at) {
    return cutNotice(C(2) + "Your mines in sector " + C(14) + whole(sector) + C(2) + " did " + C(12) + amount(damage) +
                     C(2) + " points damage to " + racer(name) + C(2) + "'s " + paddedClass(shipClass) + stamped(at));
}

// No colour is set between "DESTROYED" and the name, because racer starts with its own and so also
// ends the blinking form.
std::string mineKillMessage(std::int32_t sector, const std::string& name, int shipClass, const NoticeStamp& at) {
    return cutNotice(C(2) + "Your mines in sector " + C(14) + whole(sector) + B(12) + " DESTROYED " + racer(name) +
                     C(2) + "'s " + paddedClass(shipClass) + stamped(at));
}

std::string mineKillJournal(const std::string& name, int shipClass, const NoticeStamp& at) {
    return cutNotice(racer(name) + C(2) + "'s " + paddedClass(shipClass) + C(2) + " was " + B(12) + "DESTROYED" +
                     C(2) + " by some mines at " + C(14) + at.time + C(2) + " on " + C(14) + at.date);
}

// The planet comes before the ship's name, following the order of the sentence. Both are strings,
// so a caller must keep to it.
std::string quasarMessage(const std::string& planet, const std::string& name, std::int64_t damage, QuasarLevel level,
                          const NoticeStamp& at) {
    // Only the Sector level gives "sect"; any other value reads "atmos", so a level added later
    // would show as that until it is handled here. A hit of 500 at sector level reads "500
    // points(sect) at".
    const char* where = level == QuasarLevel::Sector ? "sect" : "atmos";
    return cutNotice(C(2) + "Quasar Cannon on planet " + planetName(planet) + C(12) + " blasted " + racer(name) +
                     C(2) + " for " + C(12) + amount(damage) + C(2) + " points(" + where + ") at " + C(14) + at.time +
                     C(2) + " on " + C(14) + at.date);
}

// Names neither the planet nor the damage; those are told to the planet's owner alone.
std::string quasarJournal(const std::string& name) {
    return cutNotice(racer(name) + C(2) + " was blasted by a Quasar Cannon!");
}

std::string quasarKillMessage(const std::string& planet, const std::string& name, int shipClass,
                              const NoticeStamp& at) {
    return cutNotice(C(2) + "Quasar Cannon on planet " + planetName(planet) + B(12) + " DESTROYED " + racer(name) +
                     C(2) + "'s " + paddedClass(shipClass) + stamped(at));
}

// The journal form drops the planet and the time that quasarKillMessage gives.
std::string quasarKillJournal(const std::string& name, int shipClass) {
    return cutNotice(racer(name) + C(2) + "'s " + paddedClass(shipClass) + C(2) + " was " + B(12) + "DESTROYED" +
                     C(2) + " by a Quasar Cannon!");
}

// Follows the pattern of mineDamageMessage with fighters in place of mines, so a change of layout
// in one probably belongs in the other.
std::string fighterDamageMessage(std::int32_t sector, std::int64_t damage, const std::string& name, int shipClass,
                                 const NoticeStamp& at) {
    return cutNotice(C(2) + "Your fighters in sector " + C(14) + whole(sector) + C(2) + " did " + C(12) +
                     amount(damage) + C(2) + " points damage to " + racer(name) + C(2) + "'s " +
                     paddedClass(shipClass) + stamped(at));
}

// Takes no stamp, unlike mineKillMessage, so the text ends with the padded class name.
std::string fighterKillMessage(std::int32_t sector, const std::string& name, int shipClass) {
    return cutNotice(C(2) + "Your fighters in sector " + C(14) + whole(sector) + B(12) + " DESTROYED " + racer(name) +
                     C(2) + "'s " + paddedClass(shipClass));
}

// The count is written with whole, so 25000 stays "25000", whereas planetFightersMessage passes
// its count through insertThousands.
std::string fightersDestroyedMessage(const std::string& name, std::int64_t count, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + C(14) + whole(count) + C(2) + " of your fighters at " +
                     C(14) + at.time + C(2) + " on " + C(14) + at.date);
}

// "someone" stands where a victim would be named; the function is not given one.
std::string shipAttackJournal(const std::string& name, const NoticeStamp& at) {
    return cutNotice(racer(name) + C(2) + " attacked someone in the Federation at " + C(14) + at.time + C(2) +
                     " on " + C(14) + at.date);
}

std::string radiationJournal(const std::string& name, const std::string& victim) {
    return cutNotice(racer(name) + C(2) + " took radiation damage attacking " + racer(victim));
}

// "your" takes the place of the victim's name, so this text suits only the owner. The trimmed
// class lets the time follow directly.
std::string shipDestroyedMessage(const std::string& name, int victimClass, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED" + C(2) + " your " + trimmedClass(victimClass) + stamped(at));
}

std::string shipDestroyedJournal(const std::string& name, const std::string& victim, int victimClass,
                                 const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + racer(victim) + C(2) + "'s " + trimmedClass(victimClass) +
                     stamped(at));
}

// raceClass is the ship that was destroyed and victimClass the one it attacked; the sentence uses
// them in that order.
std::string attackerDestroyedMessage(const std::string& name, int raceClass, int victimClass, const NoticeStamp& at) {
    return cutNotice(racer(name) + C(2) + "'s " + trimmedClass(raceClass) + C(2) + " was " + B(12) + "DESTROYED" +
                     C(2) + " while attacking your " + trimmedClass(victimClass) + stamped(at));
}

// Puts the victim's name where the message says "your", since journal readers need to be told
// whose ship it was.
std::string attackerDestroyedJournal(const std::string& name, int raceClass, const std::string& victim,
                                     int victimClass) {
    return cutNotice(racer(name) + C(2) + "'s " + trimmedClass(raceClass) + C(2) + " was " + B(12) + "DESTROYED" +
                     C(2) + " while attacking " + racer(victim) + C(2) + "'s " + trimmedClass(victimClass));
}

// planetName sets its own colour, which ends the blinking of "invaded", so no code is needed
// between them.
std::string planetAttackMessage(const std::string& name, const std::string& planet, const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " invaded " + planetName(planet) + stamped(at));
}

std::string planetAttackJournal(const std::string& name, const std::string& planet) {
    return cutNotice(racer(name) + B(12) + " invaded " + planetName(planet));
}

// Tells of the failed attack without mentioning shields or losses.
std::string retreatJournal(const std::string& name, const std::string& planet) {
    return cutNotice(racer(name) + C(2) + " was defeated invading " + planetName(planet));
}

// The points come between the two strings, so a swapped name and planet would still compile.
std::string shieldsDestroyedMessage(const std::string& name, std::int64_t points, const std::string& planet,
                                    const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + C(14) + amount(points) + C(2) + " shields on " +
                     planetName(planet) + stamped(at));
}

std::string planetFightersMessage(const std::string& name, std::int64_t count, const std::string& planet,
                                  const NoticeStamp& at) {
    return cutNotice(racer(name) + B(12) + " DESTROYED " + C(14) + amount(count) + C(2) +
                     " of your fighters on planet " + planetName(planet) + stamped(at));
}

// The planet is the first argument here, but the name comes first in planetFightersMessage above.
std::string planetFighterKillMessage(const std::string& planet, const std::string& name, int raceClass,
                                     const NoticeStamp& at) {
    return cutNotice(C(2) + "Your fighters on " + planetName(planet) + B(12) + " DESTROYED " + racer(name) + C(2) +
                     "'s " + trimmedClass(raceClass) + stamped(at));
}

// Says "some fighters" without naming the planet, so the journal does not reveal whose they were.
std::string planetFighterKillJournal(const std::string& name, int raceClass) {
    return cutNotice(racer(name) + C(2) + "'s " + trimmedClass(raceClass) + C(2) + " was " + B(12) + "DESTROYED" +
                     C(2) + " by some fighters!");
}

}  // namespace rv
