// The table of every settings key, the editor's reading of a file and the file writer.
#include "settings/settingstable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/text.h"
#include "settings/inifile.h"

namespace rv {

namespace {

using K = SettingKind;
constexpr std::int32_t kMillion = 1000000;

// A row takes its key's name and its field from one name, so that no key can fill another
// key's field.
#define RV_KEY(section, name, ...) SettingKey{section, #name, &Settings::name, __VA_ARGS__}

// Row order carries meaning: the value lists below are indexed by row, the file is written in this
// order, and the rows of one section must stand together. Width counts bits for a number and
// characters for a text. The editor width may be the larger one: for PlanetCreationOdds the editor
// holds 300 as 300 in 16 bits, while the batch field keeps 44 in 8.
constexpr std::array<SettingKey, 59> kKeys{{
    //      section, key, kind, width, editor width, built-in, editor default, editor range
    RV_KEY("GLOBAL", PathToTW, K::Text, 79, 54, "", ""),
    RV_KEY("GLOBAL", RacePassword, K::Text, 8, 0, "", ""),

    RV_KEY("PLANETS", InitialPlanetFuelOre, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetOrganics, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetEquipment, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetFighters, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetColonists, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetCitadel, K::Number, 8, 8, "7", "6", 0, 6),
    RV_KEY("PLANETS", InitialCitadelCredits, K::Number, 32, 32, "100000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", InitialPlanetShieldLevel, K::Number, 32, 32, "50000", "50000", 1, 500000),
    RV_KEY("PLANETS", RestockPlanetFuelOre, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", RestockPlanetOrganics, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", RestockPlanetEquipment, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", RestockPlanetFighters, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", RestockPlanetColonists, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("PLANETS", RestockPlanetShields, K::Number, 32, 32, "5000", "5000", 1, 500000),

    RV_KEY("HOME SECTOR", InitialHomeSectorFighters, K::Number, 32, 32, "100000", "1000000", 1, kMillion),
    RV_KEY("HOME SECTOR", InitialHomeSectorArmids, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("HOME SECTOR", InitialHomeSectorLimpets, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("HOME SECTOR", RestockHomeSectorFighters, K::Number, 32, 32, "10000", "1000000", 1, kMillion),
    RV_KEY("HOME SECTOR", RestockHomeSectorArmids, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("HOME SECTOR", RestockHomeSectorLimpets, K::Number, 8, 8, "250", "250", 0, 250),

    RV_KEY("TERRITORIAL", InitialTerritorialFighters, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("TERRITORIAL", InitialTerritorialArmids, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("TERRITORIAL", InitialTerritorialLimpets, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("TERRITORIAL", RestockTerritorialFighters, K::Number, 32, 32, "1000", "1000000", 1, kMillion),
    RV_KEY("TERRITORIAL", RestockTerritorialArmids, K::Number, 8, 8, "250", "250", 0, 250),
    RV_KEY("TERRITORIAL", RestockTerritorialLimpets, K::Number, 8, 8, "250", "250", 0, 250),

    RV_KEY("ATTACK", AllowClaimPlanets, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ATTACK", AllowDestroyPlanets, K::YesNo, 1, 1, "N", "N"),
    RV_KEY("ATTACK", AllowPhotons, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ATTACK", AllowMineDisruptors, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ATTACK", AllowPortDestruction, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ATTACK", DestroyPortOdds, K::Number, 8, 8, "3", "10", 0, 100),
    RV_KEY("ATTACK", FindCloakedPlayerOdds, K::Number, 8, 8, "3", "10", 0, 100),
    RV_KEY("ATTACK", UseDeathDelay, K::YesNo, 1, 1, "Y", "Y"),

    RV_KEY("ADVANCEMENT", AllowNewPlanets, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ADVANCEMENT", PlanetCreationOdds, K::Number, 8, 16, "18", "15", 1, 100),
    RV_KEY("ADVANCEMENT", AllowTerritoryExpansion, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ADVANCEMENT", AllowCitadelUpgrades, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ADVANCEMENT", AllowFighterMineDrop, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("ADVANCEMENT", FighterDropOdds, K::Number, 8, 16, "20", "20", 1, 100),
    RV_KEY("ADVANCEMENT", MaxFightersToDrop, K::Number, 32, 32, "100", "250", 0, kMillion),
    RV_KEY("ADVANCEMENT", DroppedFighterMode, K::FighterMode, 1, 1, "O", "O"),
    RV_KEY("ADVANCEMENT", MineDropOdds, K::Number, 8, 8, "15", "18", 1, 100),
    RV_KEY("ADVANCEMENT", MaxMinesToDrop, K::Number, 8, 8, "10", "20", 0, 250),

    // Both index the ship-class table.
    RV_KEY("SHIPS", InitialShipClass, K::Number, 8, 8, "10", "10", 1, 19, OutsideRange::BuiltIn),
    RV_KEY("SHIPS", BestShipClass, K::Number, 8, 8, "16", "16", 1, 19, OutsideRange::BuiltIn),

    RV_KEY("LOGGING", EnableLogging, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("LOGGING", ANSIInLog, K::YesNo, 1, 1, "Y", "Y"),

    RV_KEY("MISCELLANEOUS", KillMessages, K::YesNo, 1, 1, "Y", "Y"),
    // The race has six leaders.
    RV_KEY("MISCELLANEOUS", AllowAllToPlay, K::Number, 8, 16, "6", "6", 1, 6, OutsideRange::Maximum),
    RV_KEY("MISCELLANEOUS", AllowFedSpace, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("MISCELLANEOUS", EnableSound, K::YesNo, 1, 1, "Y", "Y"),
    RV_KEY("MISCELLANEOUS", DaysToRun, K::Days, 7, 7, "", "1234567", 0, 0, OutsideRange::Kept, &Settings::runToday),
    RV_KEY("MISCELLANEOUS", DaysToRestock, K::Days, 7, 7, "", "1234567", 0, 0, OutsideRange::Kept,
           &Settings::restockToday),
    RV_KEY("MISCELLANEOUS", TurnsPerDay, K::Number, 16, 16, "100", "250", 0, 65535),
    RV_KEY("MISCELLANEOUS", EnableTimeSlices, K::YesNo, 1, 1, "N", "N"),
    RV_KEY("MISCELLANEOUS", EnablePathCalculations, K::YesNo, 1, 1, "Y", "Y"),
}};

#undef RV_KEY

// Every row's field holds what its kind reads: numbers in exactly their batch width.
template <typename T>
constexpr bool fieldIs(const SettingKey& k) {
    // The variant's active alternative is the member pointer's type, so the field's type can be
    // checked at compile time without a Settings record.
    return std::holds_alternative<T Settings::*>(k.field);
}
// A misfit would go unnoticed at run time: for the kinds other than Number, storeValue skips a
// field of another type and the key's value is lost. Checking the rows here turns that into a
// build error.
constexpr bool fieldFitsKind(const SettingKey& k) {
    switch (k.kind) {
    // The flag must be absent here and present for Days, because readKeys passes over a Days row
    // whose flag pointer is null and the day list would decide nothing.
    case K::Text: return fieldIs<std::string>(k) && k.dayFlag == nullptr;
    case K::Days: return fieldIs<std::string>(k) && k.dayFlag != nullptr;
    case K::YesNo: return fieldIs<bool>(k);
    case K::FighterMode: return fieldIs<FighterMode>(k);
    case K::Number:
        // Width and type are checked as a pair, so a width of 8 on a 32-bit field fails. The
        // editor width is not part of the check and may differ.
        return k.minimum <= k.maximum && ((k.width == 8 && fieldIs<std::uint8_t>(k)) ||
                                          (k.width == 16 && fieldIs<std::uint16_t>(k)) ||
                                          (k.width == 32 && fieldIs<std::int32_t>(k)));
    }
    // A kind without a case counts as a misfit, so a row of a new kind stops the build until the
    // switch names it.
    return false;
}
static_assert(std::all_of(kKeys.begin(), kKeys.end(), fieldFitsKind));

// A number as the editor keeps it: the low bits of its width, 8 and 16 bits unsigned.
std::string editorNumberText(std::int32_t v, int bits) {
    // The casts wrap rather than clamp: 300 in 8 bits gives 44, and -1 in 16 bits gives 65535.
    // Another width keeps the signed 32-bit number.
    if (bits == 8) return decimalText(static_cast<std::uint8_t>(v));
    if (bits == 16) return decimalText(static_cast<std::uint16_t>(v));
    return decimalText(v);
}

// Looks at the first character alone and accepts capitals only: O and OFFENSIVE both give the full
// word, while a small o gives nullptr, just as an empty text does.
const char* modeWord(const std::string& letter) {
    if (letter.empty()) return nullptr;
    switch (letter[0]) {
    // Each word begins with the letter that selects it, so a written mode reads back as the same
    // one: O is written as OFFENSIVE, and storeFighterMode and editorHeldValue need only its O.
    case 'O': return "OFFENSIVE";
    case 'D': return "DEFENSIVE";
    case 'T': return "TOLL";
    default: return nullptr;
    }
}

}  // namespace

// The span looks into a table fixed at compile time, so it stays valid for the whole run and can
// serve the Settings constructor even during static initialisation.
std::span<const SettingKey> settingKeys() { return kKeys; }

// Applies the editor's width but no range: an AllowAllToPlay of 9 stays 9 here, while the batch
// reader lowers it to 6.
std::string editorHeldValue(const SettingKey& k, const std::string& raw) {
    switch (k.kind) {
    case SettingKind::Number: return editorNumberText(iniToNumber(raw), k.editorWidth);
    case SettingKind::YesNo:
    // Keeps the first character as written, with its case; an empty value stays empty, since
    // substr from position 0 is valid on it.
    case SettingKind::FighterMode: return raw.substr(0, 1);
    case SettingKind::Text:
    case SettingKind::Days: break;
    }
    // Text and Days values pass through whole, even beyond the row's width; storeValue cuts a Text
    // to its width when a batch program reads it.
    return raw;
}

// No value and an empty value differ: nullopt makes writeSettingsFile leave the key's line out,
// while an empty string is written as the key and a bare equals sign. A mode key left out reads
// back as empty, and storeFighterMode then keeps the mode already in the record.
std::optional<std::string> writtenValue(const SettingKey& k, const std::string& held) {
    if (k.kind != SettingKind::FighterMode) return held;
    if (const char* word = modeWord(held)) return std::string(word);
    return std::nullopt;
}

// The match is exact, case included, unlike the file lookup, which folds case: "pathtotw" gives -1
// here. The index also fits the value lists, which share the table's order.
int settingIndex(const std::string& key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (key == kKeys[i].key) return static_cast<int>(i);
    return -1;
}

// Takes the editor's column, not the built-in one: TurnsPerDay comes out as 250, where a fresh
// Settings holds 100. The list has the length and order writeSettingsFile asks for.
std::vector<std::string> editorDefaultValues() {
    std::vector<std::string> values;
    values.reserve(kKeys.size());
    for (const SettingKey& k : kKeys) values.emplace_back(k.editorDefault);
    return values;
}

// A key the file lacks is treated as an empty text and does not fall back to the editor's default.
bool readSettingsFileAsEditor(const std::string& fileName, std::vector<std::string>& values) {
    IniReader ini;
    if (!iniOpen(ini, fileName)) return false;
    // Replaces the caller's list only after the file has opened, so a failed open leaves the old
    // values in place.
    values.assign(kKeys.size(), std::string());
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values[i] = editorHeldValue(kKeys[i], iniGet(ini, kKeys[i].section, kKeys[i].key));
    return true;
}

// Makes the file anew from the list, so nothing of an earlier file, such as comments, is carried
// over.
bool writeSettingsFile(const std::string& fileName, const std::vector<std::string>& valuesInTableOrder) {
    // Must come before iniCreate, which empties an existing file: a list of the wrong length then
    // costs nothing.
    if (valuesInTableOrder.size() != kKeys.size()) return false;
    IniWriter ini;
    if (!iniCreate(ini, fileName)) return false;
    bool ok = true;
    const char* section = nullptr;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const SettingKey& k = kKeys[i];
        // A header is written when the section's text differs from the previous row's, so a
        // section split in the table would get two headers. The null test comes first because
        // strcmp needs two strings, and the text is compared because equal literals need not share
        // an address.
        if (section == nullptr || std::strcmp(section, k.section) != 0) {
            section = k.section;
            ok = iniWriteSection(ini, section) && ok;
        }
        // The write stands left of "&& ok", so it is tried even after an earlier failure, and ok
        // still remembers that failure.
        if (const auto value = writtenValue(k, valuesInTableOrder[i])) ok = iniWriteKey(ini, k.key, *value) && ok;
    }
    // Closing comes first so that the file is flushed and closed here even when ok is already
    // false; with the operands swapped, that case would leave the closing to the destructor.
    return iniCloseWritten(ini) && ok;
}

}  // namespace rv
