// The texts of the notices the human players get, built from the host's own colour codes.
// Each builder takes fixed values (names as stored, trailing blanks are removed here; time and
// date as texts), so its exact text can be checked. Texts keep their first 160 characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace rv {

// The text fields of a message and of a journal entry hold 160 characters.
inline constexpr std::size_t kNoticeTextLength = 160;

// The time and date a text is stamped with: gameTimeText and gameDateText.
struct NoticeStamp {
    std::string time;
    std::string date;
};

// Where a quasar cannon hit: at sector level (as the ship entered) or in the atmosphere.
enum class QuasarLevel { Sector, Atmosphere };

// ---- Texts ------------------------------------------------------------------------------
// name: the race player's realName; planet: the planet's name; victim: the other pilot or
// owner; shipClass / raceClass / victimClass: ship class numbers.

std::string selfDestructJournal(const std::string& name, const NoticeStamp& at);
std::string atomicDetonatorMessage(const std::string& name, const std::string& planet, const NoticeStamp& at);
std::string atomicDetonatorJournal(const std::string& name, const std::string& planet);
std::string planetCapturedText(const std::string& name, const std::string& planet, const NoticeStamp& at);
std::string portDestroyedJournal(const std::string& name, std::int32_t sector, const NoticeStamp& at);
std::string photonJournal(const std::string& name, const NoticeStamp& at);
std::string hazardDeathJournal(const std::string& name, int shipClass);
std::string limpetMessage(std::int32_t sector, const NoticeStamp& at);
std::string minesDisruptedMessage(const std::string& name, std::int64_t count, std::int32_t sector);
std::string mineDamageMessage(std::int32_t sector, std::int64_t damage, const std::string& name, int shipClass,
                              const NoticeStamp& at);
std::string mineKillMessage(std::int32_t sector, const std::string& name, int shipClass, const NoticeStamp& at);
std::string mineKillJournal(const std::string& name, int shipClass, const NoticeStamp& at);
std::string quasarMessage(const std::string& planet, const std::string& name, std::int64_t damage, QuasarLevel level,
                          const NoticeStamp& at);
std::string quasarJournal(const std::string& name);
std::string quasarKillMessage(const std::string& planet, const std::string& name, int shipClass, const NoticeStamp& at);
std::string quasarKillJournal(const std::string& name, int shipClass);
std::string fighterDamageMessage(std::int32_t sector, std::int64_t damage, const std::string& name, int shipClass,
                                 const NoticeStamp& at);
std::string fighterKillMessage(std::int32_t sector, const std::string& name, int shipClass);
std::string fightersDestroyedMessage(const std::string& name, std::int64_t count, const NoticeStamp& at);
std::string shipAttackJournal(const std::string& name, const NoticeStamp& at);
std::string radiationJournal(const std::string& name, const std::string& victim);
std::string shipDestroyedMessage(const std::string& name, int victimClass, const NoticeStamp& at);
std::string shipDestroyedJournal(const std::string& name, const std::string& victim, int victimClass,
                                 const NoticeStamp& at);
std::string attackerDestroyedMessage(const std::string& name, int raceClass, int victimClass, const NoticeStamp& at);
std::string attackerDestroyedJournal(const std::string& name, int raceClass, const std::string& victim,
                                     int victimClass);
std::string planetAttackMessage(const std::string& name, const std::string& planet, const NoticeStamp& at);
std::string planetAttackJournal(const std::string& name, const std::string& planet);
std::string retreatJournal(const std::string& name, const std::string& planet);
std::string shieldsDestroyedMessage(const std::string& name, std::int64_t points, const std::string& planet,
                                    const NoticeStamp& at);
std::string planetFightersMessage(const std::string& name, std::int64_t count, const std::string& planet,
                                  const NoticeStamp& at);
std::string planetFighterKillMessage(const std::string& planet, const std::string& name, int raceClass,
                                     const NoticeStamp& at);
std::string planetFighterKillJournal(const std::string& name, int raceClass);

}  // namespace rv
