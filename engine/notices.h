// What the human players are told about the race: player messages to the owner of whatever
// was hit and entries in the daily journal, each announced by a green progress line.
//
// Every notice has a text builder (noticetexts.h) and an operation here that writes the
// progress lines and delivers the texts with the time and date of the moment.
#pragma once
#include <cstdint>
#include <string>

#include "noticetexts.h"

namespace rv {

struct GameSession;

// The time and date of the moment, for a notice sent now.
NoticeStamp noticeStampNow(const GameSession& game);

// Sender codes of a message's fromUser.
inline constexpr std::int16_t kFromNobody = 0;
inline constexpr std::int16_t kFromFighters = -2;
inline constexpr std::int16_t kFromMines = -3;

// ---- Delivery ----------------------------------------------------------------------------

// Whether an owner code names a record that exists: a player 1..userCount, or a corporation
// 1..50 that lies inside TWCORP.DAT. Owner 0 and every other code name nothing.
bool ownerHasRecord(GameSession& game, std::int16_t owner);
// One message to the owner: to the player, or to every member of the corporation. An owner
// that names no record (owner 0 included) gets nothing.
void sendNotice(GameSession& game, std::int16_t owner, std::int16_t sender, const std::string& text);
// One message to each player 1..userCount whose corporation code is the owner, read into a
// scratch copy (the session's current player record is left alone).
void sendToCorporation(GameSession& game, std::int16_t owner, std::int16_t sender, const std::string& text);
// The daily journal entry (stamped by the journal file).
void writeJournal(GameSession& game, const std::string& text);

// ---- Notices ----------------------------------------------------------------------------
// Each writes its progress lines and delivers its texts, stamped now. owner is the owner code
// of what was hit (a planet's ownerId, a sector's fightersOwner or minesOwner, a ship's owner).

// A race player in an escape pod destroys itself: journal only.
void selfDestructNotice(GameSession& game, const std::string& name);
// A race player destroys a planet: message to its previous owner, journal.
void atomicDetonatorNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner);
// A race player claims a planet: message to its previous owner, and the same text in the journal.
void planetCapturedNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner);
// A race player destroys the port of a sector: journal only.
void portDestroyedNotice(GameSession& game, const std::string& name, std::int32_t sector);
// A race player fires a photon missile: journal only, no progress line.
void photonNotice(GameSession& game, const std::string& name);
// A navigation hazard destroys a race ship: journal only.
void hazardDeathNotice(GameSession& game, const std::string& name, int shipClass);
// A limpet mine attaches to a race ship in the sector: message to the mines' owner.
void limpetNotice(GameSession& game, std::int32_t sector, std::int16_t owner);
// A mine disruptor removes count armid mines in the sector: message to the mines' owner.
void minesDisruptedNotice(GameSession& game, const std::string& name, std::int64_t count, std::int32_t sector,
                          std::int16_t owner);
// Armid mines do damage to a race ship: message to the mines' owner.
void mineDamageNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                      std::int64_t damage, std::int16_t owner);
// Armid mines destroy a race ship: message to the mines' owner, journal.
void mineKillNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector, std::int16_t owner);
// A planet's quasar cannon hits a race ship: message to the planet's owner, journal.
void quasarNotice(GameSession& game, const std::string& name, const std::string& planet, std::int64_t damage,
                  QuasarLevel level, std::int16_t owner);
// A quasar cannon destroys a race ship: message to the planet's owner, journal.
void quasarKillNotice(GameSession& game, const std::string& name, int shipClass, const std::string& planet,
                      std::int16_t owner);
// Sector fighters destroy a race ship (sent just before fighterKillNotice): message to their owner.
void fighterDamageNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                         std::int64_t damage, std::int16_t owner);
// Sector fighters destroy a race ship: message to their owner.
void fighterKillNotice(GameSession& game, const std::string& name, int shipClass, std::int32_t sector,
                       std::int16_t owner);
// A race ship destroys count sector fighters: message to their owner.
void fightersDestroyedNotice(GameSession& game, const std::string& name, std::int64_t count, std::int16_t owner);
// A race ship attacks a ship: journal only.
void shipAttackNotice(GameSession& game, const std::string& name);
// A race ship is hurt by a victim's corbomite: journal only.
void radiationNotice(GameSession& game, const std::string& name, const std::string& victim);
// A race ship destroys a ship: message to the ship's owner, journal.
void shipDestroyedNotice(GameSession& game, const std::string& name, const std::string& victim, int victimClass,
                         std::int16_t owner);
// A race ship is destroyed attacking a ship: message to the ship's owner, journal.
void attackerDestroyedNotice(GameSession& game, const std::string& name, int raceClass, const std::string& victim,
                             int victimClass, std::int16_t owner);
// A race ship attacks a planet: message to the planet's owner, journal.
void planetAttackNotice(GameSession& game, const std::string& name, const std::string& planet, std::int16_t owner);
// The attack on a planet fails on its shields: journal only.
void retreatNotice(GameSession& game, const std::string& name, const std::string& planet);
// A race ship destroys points of a planet's shields: message to the planet's owner.
void shieldsDestroyedNotice(GameSession& game, const std::string& name, std::int64_t points, const std::string& planet,
                            std::int16_t owner);
// A race ship destroys count of a planet's fighters: message to the planet's owner.
void planetFightersNotice(GameSession& game, const std::string& name, std::int64_t count, const std::string& planet,
                          std::int16_t owner);
// A planet's fighters destroy a race ship: message to the planet's owner, journal.
void planetFighterKillNotice(GameSession& game, const std::string& name, int raceClass, const std::string& planet,
                             std::int16_t owner);

}  // namespace rv
