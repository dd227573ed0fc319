// The settings record of RAVUVADU.INI, filled once per run of a batch program.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

inline constexpr const char* kSettingsFileName = "RAVUVADU.INI";

enum class FighterMode : std::uint8_t { Defensive = 0, Toll = 1, Offensive = 2 };

// One field per key, named as the key; the initialisers are the built-in values a batch
// program keeps when the file does not open.
struct Settings {
    // GLOBAL
    std::string PathToTW;                        // at most 79 characters
    std::string RacePassword;                    // at most 8 characters
    // PLANETS
    std::int32_t InitialPlanetFuelOre = 10000;
    std::int32_t InitialPlanetOrganics = 10000;
    std::int32_t InitialPlanetEquipment = 10000;
    std::int32_t InitialPlanetFighters = 10000;
    std::int32_t InitialPlanetColonists = 10000;
    std::uint8_t InitialPlanetCitadel = 7;
    std::int32_t InitialCitadelCredits = 100000;
    std::int32_t InitialPlanetShieldLevel = 50000;
    std::int32_t RestockPlanetFuelOre = 1000;
    std::int32_t RestockPlanetOrganics = 1000;
    std::int32_t RestockPlanetEquipment = 1000;
    std::int32_t RestockPlanetFighters = 1000;
    std::int32_t RestockPlanetColonists = 1000;
    std::int32_t RestockPlanetShields = 5000;
    // HOME SECTOR
    std::int32_t InitialHomeSectorFighters = 100000;
    std::uint8_t InitialHomeSectorArmids = 250;
    std::uint8_t InitialHomeSectorLimpets = 250;
    std::int32_t RestockHomeSectorFighters = 10000;
    std::uint8_t RestockHomeSectorArmids = 250;
    std::uint8_t RestockHomeSectorLimpets = 250;
    // TERRITORIAL
    std::int32_t InitialTerritorialFighters = 1000;
    std::uint8_t InitialTerritorialArmids = 250;
    std::uint8_t InitialTerritorialLimpets = 250;
    std::int32_t RestockTerritorialFighters = 1000;
    std::uint8_t RestockTerritorialArmids = 250;
    std::uint8_t RestockTerritorialLimpets = 250;
    // ATTACK
    bool AllowClaimPlanets = true;
    bool AllowDestroyPlanets = false;
    bool AllowPhotons = true;
    bool AllowMineDisruptors = true;
    bool AllowPortDestruction = true;
    std::uint8_t DestroyPortOdds = 3;
    std::uint8_t FindCloakedPlayerOdds = 3;
    bool UseDeathDelay = true;
    // ADVANCEMENT
    bool AllowNewPlanets = true;
    std::uint8_t PlanetCreationOdds = 18;
    bool AllowTerritoryExpansion = true;
    bool AllowCitadelUpgrades = true;
    bool AllowFighterMineDrop = true;
    std::uint8_t FighterDropOdds = 20;
    std::int32_t MaxFightersToDrop = 100;        // kept in 32 bits, as the editor keeps it
    FighterMode DroppedFighterMode = FighterMode::Offensive;
    std::uint8_t MineDropOdds = 15;
    std::uint8_t MaxMinesToDrop = 10;
    // SHIPS
    std::uint8_t InitialShipClass = 10;          // 1..19, else the built-in value
    std::uint8_t BestShipClass = 16;             // 1..19, else the built-in value
    // LOGGING
    bool EnableLogging = true;
    bool ANSIInLog = true;
    // MISCELLANEOUS
    bool KillMessages = true;
    std::uint8_t AllowAllToPlay = 6;             // above 6 taken as 6
    bool AllowFedSpace = true;
    bool EnableSound = true;
    std::string DaysToRun;                       // as read; the day flags below carry its meaning
    std::string DaysToRestock;
    std::uint16_t TurnsPerDay = 100;
    bool EnableTimeSlices = false;
    bool EnablePathCalculations = true;

    // Day flags, set from DaysToRun and DaysToRestock.
    bool runToday = false;
    bool restockToday = true;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Fills the record from RAVUVADU.INI in the current directory (the built-in values stay when
// it does not open) and writes its one console line. Presets runToday (Friday) and restockToday
// by the same Friday rule before reading, so "R" means the same for both flags. True when the
// file opened.
bool loadSettings(Settings& s);
bool loadSettings(Settings& s, const std::string& fileName);

}  // namespace rv
