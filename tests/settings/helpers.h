// What the settings tests share: a settings file in a fresh directory, a fixed weekday and the
// console captured in a file.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/clock.h"
#include "frame/console.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv::test {

// 1 January 1995 was a Sunday, so day d of that month has weekday d (1 Sunday .. 7 Saturday).
inline LocalTime dayWithWeekday(int weekday) {
    LocalTime t;
    t.year = 1995;
    t.month = 1;
    t.day = weekday;
    t.hour = 12;
    return t;
}

// The record's values as the editor holds them, one text per key in file order.
inline std::vector<std::string> heldValues(const Settings& s) {
    auto n = [](auto v) { return std::to_string(+v); };
    auto yn = [](bool b) { return std::string(b ? "Y" : "N"); };
    auto mode = [](FighterMode m) {
        return std::string(m == FighterMode::Defensive ? "D" : m == FighterMode::Toll ? "T" : "O");
    };
    return {s.PathToTW,
            s.RacePassword,
            n(s.InitialPlanetFuelOre),
            n(s.InitialPlanetOrganics),
            n(s.InitialPlanetEquipment),
            n(s.InitialPlanetFighters),
            n(s.InitialPlanetColonists),
            n(s.InitialPlanetCitadel),
            n(s.InitialCitadelCredits),
            n(s.InitialPlanetShieldLevel),
            n(s.RestockPlanetFuelOre),
            n(s.RestockPlanetOrganics),
            n(s.RestockPlanetEquipment),
            n(s.RestockPlanetFighters),
            n(s.RestockPlanetColonists),
            n(s.RestockPlanetShields),
            n(s.InitialHomeSectorFighters),
            n(s.InitialHomeSectorArmids),
            n(s.InitialHomeSectorLimpets),
            n(s.RestockHomeSectorFighters),
            n(s.RestockHomeSectorArmids),
            n(s.RestockHomeSectorLimpets),
            n(s.InitialTerritorialFighters),
            n(s.InitialTerritorialArmids),
            n(s.InitialTerritorialLimpets),
            n(s.RestockTerritorialFighters),
            n(s.RestockTerritorialArmids),
            n(s.RestockTerritorialLimpets),
            yn(s.AllowClaimPlanets),
            yn(s.AllowDestroyPlanets),
            yn(s.AllowPhotons),
            yn(s.AllowMineDisruptors),
            yn(s.AllowPortDestruction),
            n(s.DestroyPortOdds),
            n(s.FindCloakedPlayerOdds),
            yn(s.UseDeathDelay),
            yn(s.AllowNewPlanets),
            n(s.PlanetCreationOdds),
            yn(s.AllowTerritoryExpansion),
            yn(s.AllowCitadelUpgrades),
            yn(s.AllowFighterMineDrop),
            n(s.FighterDropOdds),
            n(s.MaxFightersToDrop),
            mode(s.DroppedFighterMode),
            n(s.MineDropOdds),
            n(s.MaxMinesToDrop),
            n(s.InitialShipClass),
            n(s.BestShipClass),
            yn(s.EnableLogging),
            yn(s.ANSIInLog),
            yn(s.KillMessages),
            n(s.AllowAllToPlay),
            yn(s.AllowFedSpace),
            yn(s.EnableSound),
            s.DaysToRun,
            s.DaysToRestock,
            n(s.TurnsPerDay),
            yn(s.EnableTimeSlices),
            yn(s.EnablePathCalculations)};
}

class SettingsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::FILE* screen = nullptr;

    void SetUp() override {
        screen = std::tmpfile();
        setConsoleTarget({screen, false});
        setWallClockForTest(dayWithWeekday(3));
    }
    void TearDown() override {
        setConsoleTarget({});
        setWallClockForTest(std::nullopt);
        if (screen != nullptr) std::fclose(screen);
    }

    std::string file(const std::string& name = "RAVUVADU.INI") const { return (dir.path / name).string(); }
    void writeIni(const std::string& text, const std::string& name = "RAVUVADU.INI") const {
        writeFileText(dir.path / name, text);
    }
    // Loads the file written by writeIni on the given weekday into s.
    bool load(Settings& s, int weekday = 3) {
        setWallClockForTest(dayWithWeekday(weekday));
        return loadSettings(s, file());
    }
    std::string screenText() const {
        std::fflush(screen);
        std::rewind(screen);
        std::string text;
        for (int c; (c = std::getc(screen)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }
};

}  // namespace rv::test
