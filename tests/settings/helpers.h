// What the settings tests share: a settings file in a fresh directory, a fixed weekday and the
// console captured in a file.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "frame/clock.h"
#include "frame/console.h"
#include "settings/settings.h"
#include "settings/settingstable.h"
#include "support/fixture.h"
#include "support/platform.h"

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

// A field's value as the editor holds it.
inline std::string heldText(const std::string& text) { return text; }
inline std::string heldText(bool flag) { return flag ? "Y" : "N"; }
inline std::string heldText(FighterMode m) {
    return m == FighterMode::Defensive ? "D" : m == FighterMode::Toll ? "T" : "O";
}
inline std::string heldText(std::int32_t number) { return std::to_string(number); }

// The record's values as the editor holds them, one text per key in file order.
inline std::vector<std::string> heldValues(const Settings& s) {
    std::vector<std::string> values;
    for (const SettingKey& k : settingKeys())
        values.push_back(std::visit([&s](auto member) { return heldText(s.*member); }, k.field));
    return values;
}

class SettingsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::FILE* screen = nullptr;

    void SetUp() override {
        screen = rv::test::scratchStream();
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
