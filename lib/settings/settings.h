// The settings record of RAVUVADU.INI, filled once per run of a batch program.
#pragma once
#include <cstdint>
#include <string>

#include "storage/storage.h"

namespace rv {

inline constexpr const char* kSettingsFileName = "RAVUVADU.INI";

enum class FighterMode : std::uint8_t { Defensive = 0, Toll = 1, Offensive = 2 };

// One field per key, named as the key. A record starts with the built-in values of the
// settings table, which a batch program keeps when the file does not open.
struct Settings {
    Settings();

    // GLOBAL
    std::string PathToTW;                        // at most 79 characters
    std::string RacePassword;                    // at most 8 characters
    // PLANETS
    std::int32_t InitialPlanetFuelOre{};
    std::int32_t InitialPlanetOrganics{};
    std::int32_t InitialPlanetEquipment{};
    std::int32_t InitialPlanetFighters{};
    std::int32_t InitialPlanetColonists{};
    std::uint8_t InitialPlanetCitadel{};
    std::int32_t InitialCitadelCredits{};
    std::int32_t InitialPlanetShieldLevel{};
    std::int32_t RestockPlanetFuelOre{};
    std::int32_t RestockPlanetOrganics{};
    std::int32_t RestockPlanetEquipment{};
    std::int32_t RestockPlanetFighters{};
    std::int32_t RestockPlanetColonists{};
    std::int32_t RestockPlanetShields{};
    // HOME SECTOR
    std::int32_t InitialHomeSectorFighters{};
    std::uint8_t InitialHomeSectorArmids{};
    std::uint8_t InitialHomeSectorLimpets{};
    std::int32_t RestockHomeSectorFighters{};
    std::uint8_t RestockHomeSectorArmids{};
    std::uint8_t RestockHomeSectorLimpets{};
    // TERRITORIAL
    std::int32_t InitialTerritorialFighters{};
    std::uint8_t InitialTerritorialArmids{};
    std::uint8_t InitialTerritorialLimpets{};
    std::int32_t RestockTerritorialFighters{};
    std::uint8_t RestockTerritorialArmids{};
    std::uint8_t RestockTerritorialLimpets{};
    // ATTACK
    bool AllowClaimPlanets{};
    bool AllowDestroyPlanets{};
    bool AllowPhotons{};
    bool AllowMineDisruptors{};
    bool AllowPortDestruction{};
    std::uint8_t DestroyPortOdds{};
    std::uint8_t FindCloakedPlayerOdds{};
    bool UseDeathDelay{};
    // ADVANCEMENT
    bool AllowNewPlanets{};
    std::uint8_t PlanetCreationOdds{};
    bool AllowTerritoryExpansion{};
    bool AllowCitadelUpgrades{};
    bool AllowFighterMineDrop{};
    std::uint8_t FighterDropOdds{};
    std::int32_t MaxFightersToDrop{};            // kept in 32 bits, as the editor keeps it
    FighterMode DroppedFighterMode{};
    std::uint8_t MineDropOdds{};
    std::uint8_t MaxMinesToDrop{};
    // SHIPS
    std::uint8_t InitialShipClass{};             // 1..19, else the built-in value
    std::uint8_t BestShipClass{};                // 1..19, else the built-in value
    // LOGGING
    bool EnableLogging{};
    bool ANSIInLog{};
    // MISCELLANEOUS
    bool KillMessages{};
    std::uint8_t AllowAllToPlay{};               // above 6 taken as 6
    bool AllowFedSpace{};
    bool EnableSound{};
    std::string DaysToRun;                       // as read; the day flags below carry its meaning
    std::string DaysToRestock;
    std::uint16_t TurnsPerDay{};
    bool EnableTimeSlices{};
    bool EnablePathCalculations{};

    // Day flags, set from DaysToRun and DaysToRestock.
    bool runToday = false;
    bool restockToday = true;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Fills the record from RAVUVADU.INI in the current directory (the built-in values stay when
// it does not open) and writes its one console line. Presets runToday to Fridays only and
// restockToday to true before reading: without a settings file, and with DaysToRestock=R,
// every day the engine plays is a restock day. True when the file opened.
bool loadSettings(Storage& storage, Settings& s);
bool loadSettings(Settings& s, const std::string& fileName);

}  // namespace rv
