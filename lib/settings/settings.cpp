// The batch programs' settings reader: fills the settings record from RAVUVADU.INI.
#include "settings/settings.h"

#include <type_traits>
#include <variant>

#include "frame/calendar.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "storage/filenames.h"
#include "frame/random.h"
#include "settings/inifile.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// A number in the key's field, kept in the low bits of the field's width.
void storeNumber(Settings& s, const SettingKey& k, std::int32_t v) {
    std::visit(
        [&s, v](auto member) {
            using Field = std::remove_reference_t<decltype(s.*member)>;
            if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>) s.*member = static_cast<Field>(v);
        },
        k.field);
}

std::int32_t numberIn(const Settings& s, const SettingKey& k) {
    return std::visit(
        [&s](auto member) -> std::int32_t {
            using Field = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>) return s.*member;
            return 0;
        },
        k.field);
}

template <typename Field>
Field* fieldOf(Settings& s, const SettingKey& k) {
    const auto* member = std::get_if<Field Settings::*>(&k.field);
    return member != nullptr ? &(s.**member) : nullptr;
}

// The first letter, exactly as written, picks the mode; anything else keeps it.
void storeFighterMode(FighterMode& mode, const std::string& v) {
    if (v.empty()) return;
    if (v[0] == 'D') mode = FighterMode::Defensive;
    else if (v[0] == 'T') mode = FighterMode::Toll;
    else if (v[0] == 'O') mode = FighterMode::Offensive;
}

// The value as the key's kind reads it (the table's check makes every field the kind's).
void storeValue(Settings& s, const SettingKey& k, const std::string& value) {
    switch (k.kind) {
    case SettingKind::Text:
        if (auto* text = fieldOf<std::string>(s, k)) *text = value.substr(0, static_cast<std::size_t>(k.width));
        break;
    case SettingKind::Days:
        if (auto* text = fieldOf<std::string>(s, k)) *text = value;
        break;
    case SettingKind::Number: storeNumber(s, k, iniToNumber(value)); break;
    case SettingKind::YesNo:
        if (bool* flag = fieldOf<bool>(s, k)) *flag = iniIsTrue(value);
        break;
    case SettingKind::FighterMode:
        if (FighterMode* mode = fieldOf<FighterMode>(s, k)) storeFighterMode(*mode, value);
        break;
    }
}

// A number outside the key's range, as kept in its width, is replaced by what the table says.
void keepInRange(Settings& s, const SettingKey& k, const Settings& builtIn) {
    const std::int32_t v = numberIn(s, k);
    switch (k.outside) {
    case OutsideRange::BuiltIn:
        if (v < k.minimum || v > k.maximum) storeNumber(s, k, numberIn(builtIn, k));
        break;
    case OutsideRange::Maximum:
        if (v > k.maximum) storeNumber(s, k, k.maximum);
        break;
    case OutsideRange::Kept: break;
    }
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

// The built-in values, made once: the reader and the settings check ask for them key by key.
const Settings& builtInSettings() {
    static const Settings builtIn;
    return builtIn;
}

// Every key in table order, so that the draws of "R" come for DaysToRun before DaysToRestock.
void readKeys(IniReader& ini, Settings& s, int weekday) {
    const Settings& builtIn = builtInSettings();
    for (const SettingKey& k : settingKeys()) {
        const std::string value = iniGet(ini, k.section, k.key);
        storeValue(s, k, value);
        if (k.kind == SettingKind::Number) keepInRange(s, k, builtIn);
        if (k.kind == SettingKind::Days && k.dayFlag != nullptr) setDayFlag(value, weekday, s.*k.dayFlag);
    }
}

}  // namespace

Settings::Settings() {
    for (const SettingKey& k : settingKeys()) storeValue(*this, k, k.builtIn);
}

std::int32_t batchNumber(const SettingKey& key, const std::string& value) {
    const Settings& builtIn = builtInSettings();
    Settings s = builtIn;
    storeValue(s, key, value);
    keepInRange(s, key, builtIn);
    return numberIn(s, key);
}

bool loadSettings(Storage& storage, Settings& s) { return loadSettings(s, existingOrGivenName(storage, kSettingsFileName)); }

bool loadSettings(Settings& s, const std::string& fileName) {
    const int weekday = todayWeekday();
    s.runToday = weekday == 6;
    s.restockToday = true;

    IniReader ini;
    if (!iniOpen(ini, fileName)) {
        writeLine(lightRed() + kArrow + "  Error reading " + fileName + "; Re-run Config Program...", true, false);
        return false;
    }
    writeLine(green() + kArrow + "  Reading " + fileName + "...", true, false);
    readKeys(ini, s, weekday);
    return true;
}

}  // namespace rv
