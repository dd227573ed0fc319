// The batch programs' settings reader: fills the settings record from RAVUVADU.INI.
#include "settings/settings.h"

#include "frame/filenames.h"

#include "frame/calendar.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/random.h"
#include "settings/inifile.h"

namespace rv {

namespace {

constexpr std::uint8_t kMaxRacePlayers = 6;      // the race has six leaders
constexpr int kShipClassCount = 19;              // classes 1..19 of the ship-class table

std::string text(const char* section, const char* key, std::size_t length) {
    return iniGet(section, key).substr(0, length);
}
std::int32_t number32(const char* section, const char* key) { return iniToNumber(iniGet(section, key)); }
std::uint16_t number16(const char* section, const char* key) {
    return static_cast<std::uint16_t>(number32(section, key));
}
std::uint8_t number8(const char* section, const char* key) {
    return static_cast<std::uint8_t>(number32(section, key));
}
bool yesNo(const char* section, const char* key) { return iniIsTrue(iniGet(section, key)); }

// A ship class indexes the ship-class table: one outside it gives the built-in class.
std::uint8_t shipClass(const char* key, std::uint8_t builtIn) {
    std::uint8_t c = number8("SHIPS", key);
    return c >= 1 && c <= kShipClassCount ? c : builtIn;
}

// The first letter, exactly as written, picks the mode; anything else keeps it.
void readFighterMode(Settings& s) {
    const std::string v = iniGet("ADVANCEMENT", "DroppedFighterMode");
    if (v.empty()) return;
    if (v[0] == 'D') s.DroppedFighterMode = FighterMode::Defensive;
    else if (v[0] == 'T') s.DroppedFighterMode = FighterMode::Toll;
    else if (v[0] == 'O') s.DroppedFighterMode = FighterMode::Offensive;
}

// "R" is an even chance of setting the flag (a losing draw leaves it); any other value is a
// list of weekday digits, 1 Sunday to 7 Saturday.
void setDayFlag(const std::string& days, int weekday, bool& flag) {
    if (days == "R") {
        if (randomBelow(100) + 1 <= 50) flag = true;
        return;
    }
    flag = days.find(static_cast<char>('0' + weekday)) != std::string::npos;
}

void readKeys(Settings& s, int weekday) {
    const Settings builtIn;

    s.PathToTW = text("GLOBAL", "PathToTW", 79);
    s.RacePassword = text("GLOBAL", "RacePassword", 8);

    s.InitialPlanetFuelOre = number32("PLANETS", "InitialPlanetFuelOre");
    s.InitialPlanetOrganics = number32("PLANETS", "InitialPlanetOrganics");
    s.InitialPlanetEquipment = number32("PLANETS", "InitialPlanetEquipment");
    s.InitialPlanetFighters = number32("PLANETS", "InitialPlanetFighters");
    s.InitialPlanetColonists = number32("PLANETS", "InitialPlanetColonists");
    s.InitialPlanetCitadel = number8("PLANETS", "InitialPlanetCitadel");
    s.InitialCitadelCredits = number32("PLANETS", "InitialCitadelCredits");
    s.InitialPlanetShieldLevel = number32("PLANETS", "InitialPlanetShieldLevel");
    s.RestockPlanetFuelOre = number32("PLANETS", "RestockPlanetFuelOre");
    s.RestockPlanetOrganics = number32("PLANETS", "RestockPlanetOrganics");
    s.RestockPlanetEquipment = number32("PLANETS", "RestockPlanetEquipment");
    s.RestockPlanetFighters = number32("PLANETS", "RestockPlanetFighters");
    s.RestockPlanetColonists = number32("PLANETS", "RestockPlanetColonists");
    s.RestockPlanetShields = number32("PLANETS", "RestockPlanetShields");

    s.InitialHomeSectorFighters = number32("HOME SECTOR", "InitialHomeSectorFighters");
    s.InitialHomeSectorArmids = number8("HOME SECTOR", "InitialHomeSectorArmids");
    s.InitialHomeSectorLimpets = number8("HOME SECTOR", "InitialHomeSectorLimpets");
    s.RestockHomeSectorFighters = number32("HOME SECTOR", "RestockHomeSectorFighters");
    s.RestockHomeSectorArmids = number8("HOME SECTOR", "RestockHomeSectorArmids");
    s.RestockHomeSectorLimpets = number8("HOME SECTOR", "RestockHomeSectorLimpets");

    s.InitialTerritorialFighters = number32("TERRITORIAL", "InitialTerritorialFighters");
    s.InitialTerritorialArmids = number8("TERRITORIAL", "InitialTerritorialArmids");
    s.InitialTerritorialLimpets = number8("TERRITORIAL", "InitialTerritorialLimpets");
    s.RestockTerritorialFighters = number32("TERRITORIAL", "RestockTerritorialFighters");
    s.RestockTerritorialArmids = number8("TERRITORIAL", "RestockTerritorialArmids");
    s.RestockTerritorialLimpets = number8("TERRITORIAL", "RestockTerritorialLimpets");

    s.AllowClaimPlanets = yesNo("ATTACK", "AllowClaimPlanets");
    s.AllowDestroyPlanets = yesNo("ATTACK", "AllowDestroyPlanets");
    s.AllowPhotons = yesNo("ATTACK", "AllowPhotons");
    s.AllowMineDisruptors = yesNo("ATTACK", "AllowMineDisruptors");
    s.AllowPortDestruction = yesNo("ATTACK", "AllowPortDestruction");
    s.DestroyPortOdds = number8("ATTACK", "DestroyPortOdds");
    s.FindCloakedPlayerOdds = number8("ATTACK", "FindCloakedPlayerOdds");
    s.UseDeathDelay = yesNo("ATTACK", "UseDeathDelay");

    s.AllowNewPlanets = yesNo("ADVANCEMENT", "AllowNewPlanets");
    s.PlanetCreationOdds = number8("ADVANCEMENT", "PlanetCreationOdds");
    s.AllowTerritoryExpansion = yesNo("ADVANCEMENT", "AllowTerritoryExpansion");
    s.AllowCitadelUpgrades = yesNo("ADVANCEMENT", "AllowCitadelUpgrades");
    s.AllowFighterMineDrop = yesNo("ADVANCEMENT", "AllowFighterMineDrop");
    s.FighterDropOdds = number8("ADVANCEMENT", "FighterDropOdds");
    s.MaxFightersToDrop = number32("ADVANCEMENT", "MaxFightersToDrop");
    readFighterMode(s);
    s.MineDropOdds = number8("ADVANCEMENT", "MineDropOdds");
    s.MaxMinesToDrop = number8("ADVANCEMENT", "MaxMinesToDrop");

    s.InitialShipClass = shipClass("InitialShipClass", builtIn.InitialShipClass);
    s.BestShipClass = shipClass("BestShipClass", builtIn.BestShipClass);

    s.EnableLogging = yesNo("LOGGING", "EnableLogging");
    s.ANSIInLog = yesNo("LOGGING", "ANSIInLog");

    s.KillMessages = yesNo("MISCELLANEOUS", "KillMessages");
    std::uint8_t players = number8("MISCELLANEOUS", "AllowAllToPlay");
    s.AllowAllToPlay = players > kMaxRacePlayers ? kMaxRacePlayers : players;
    s.AllowFedSpace = yesNo("MISCELLANEOUS", "AllowFedSpace");
    s.EnableSound = yesNo("MISCELLANEOUS", "EnableSound");
    s.EnableTimeSlices = yesNo("MISCELLANEOUS", "EnableTimeSlices");
    s.EnablePathCalculations = yesNo("MISCELLANEOUS", "EnablePathCalculations");
    s.DaysToRun = iniGet("MISCELLANEOUS", "DaysToRun");
    setDayFlag(s.DaysToRun, weekday, s.runToday);
    s.DaysToRestock = iniGet("MISCELLANEOUS", "DaysToRestock");
    setDayFlag(s.DaysToRestock, weekday, s.restockToday);
    s.TurnsPerDay = number16("MISCELLANEOUS", "TurnsPerDay");
}

}  // namespace

bool loadSettings(Settings& s) { return loadSettings(s, existingOrGivenName(kSettingsFileName)); }

bool loadSettings(Settings& s, const std::string& fileName) {
    const int weekday = todayWeekday();
    s.runToday = weekday == 6;
    s.restockToday = weekday == 6;

    if (!iniOpen(fileName)) {
        writeLine(lightRed() + kArrow + "  Error reading " + fileName + "; Re-run Config Program...", true, false);
        return false;
    }
    writeLine(green() + kArrow + "  Reading " + fileName + "...", true, false);
    readKeys(s, weekday);
    iniClose();
    return true;
}

}  // namespace rv
