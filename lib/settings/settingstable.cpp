// The table of every settings key, the editor's reading of a file and the file writer.
#include "settings/settingstable.h"

#include <array>
#include <cstring>

#include "frame/text.h"
#include "settings/inifile.h"

namespace rv {

namespace {

using K = SettingKind;

constexpr std::array<SettingKey, 59> kKeys{{
    {"GLOBAL", "PathToTW", K::Text, 79, 54, ""},
    {"GLOBAL", "RacePassword", K::Text, 8, 0, ""},

    {"PLANETS", "InitialPlanetFuelOre", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetOrganics", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetEquipment", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetFighters", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetColonists", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetCitadel", K::Number, 8, 8, "6"},
    {"PLANETS", "InitialCitadelCredits", K::Number, 32, 32, "1000000"},
    {"PLANETS", "InitialPlanetShieldLevel", K::Number, 32, 32, "50000"},
    {"PLANETS", "RestockPlanetFuelOre", K::Number, 32, 32, "1000000"},
    {"PLANETS", "RestockPlanetOrganics", K::Number, 32, 32, "1000000"},
    {"PLANETS", "RestockPlanetEquipment", K::Number, 32, 32, "1000000"},
    {"PLANETS", "RestockPlanetFighters", K::Number, 32, 32, "1000000"},
    {"PLANETS", "RestockPlanetColonists", K::Number, 32, 32, "1000000"},
    {"PLANETS", "RestockPlanetShields", K::Number, 32, 32, "5000"},

    {"HOME SECTOR", "InitialHomeSectorFighters", K::Number, 32, 32, "1000000"},
    {"HOME SECTOR", "InitialHomeSectorArmids", K::Number, 8, 8, "250"},
    {"HOME SECTOR", "InitialHomeSectorLimpets", K::Number, 8, 8, "250"},
    {"HOME SECTOR", "RestockHomeSectorFighters", K::Number, 32, 32, "1000000"},
    {"HOME SECTOR", "RestockHomeSectorArmids", K::Number, 8, 8, "250"},
    {"HOME SECTOR", "RestockHomeSectorLimpets", K::Number, 8, 8, "250"},

    {"TERRITORIAL", "InitialTerritorialFighters", K::Number, 32, 32, "1000000"},
    {"TERRITORIAL", "InitialTerritorialArmids", K::Number, 8, 8, "250"},
    {"TERRITORIAL", "InitialTerritorialLimpets", K::Number, 8, 8, "250"},
    {"TERRITORIAL", "RestockTerritorialFighters", K::Number, 32, 32, "1000000"},
    {"TERRITORIAL", "RestockTerritorialArmids", K::Number, 8, 8, "250"},
    {"TERRITORIAL", "RestockTerritorialLimpets", K::Number, 8, 8, "250"},

    {"ATTACK", "AllowClaimPlanets", K::YesNo, 1, 1, "Y"},
    {"ATTACK", "AllowDestroyPlanets", K::YesNo, 1, 1, "N"},
    {"ATTACK", "AllowPhotons", K::YesNo, 1, 1, "Y"},
    {"ATTACK", "AllowMineDisruptors", K::YesNo, 1, 1, "Y"},
    {"ATTACK", "AllowPortDestruction", K::YesNo, 1, 1, "Y"},
    {"ATTACK", "DestroyPortOdds", K::Number, 8, 8, "10"},
    {"ATTACK", "FindCloakedPlayerOdds", K::Number, 8, 8, "10"},
    {"ATTACK", "UseDeathDelay", K::YesNo, 1, 1, "Y"},

    {"ADVANCEMENT", "AllowNewPlanets", K::YesNo, 1, 1, "Y"},
    {"ADVANCEMENT", "PlanetCreationOdds", K::Number, 8, 16, "15"},
    {"ADVANCEMENT", "AllowTerritoryExpansion", K::YesNo, 1, 1, "Y"},
    {"ADVANCEMENT", "AllowCitadelUpgrades", K::YesNo, 1, 1, "Y"},
    {"ADVANCEMENT", "AllowFighterMineDrop", K::YesNo, 1, 1, "Y"},
    {"ADVANCEMENT", "FighterDropOdds", K::Number, 8, 16, "20"},
    {"ADVANCEMENT", "MaxFightersToDrop", K::Number, 32, 32, "250"},
    {"ADVANCEMENT", "DroppedFighterMode", K::Special, 1, 1, "O"},
    {"ADVANCEMENT", "MineDropOdds", K::Number, 8, 8, "18"},
    {"ADVANCEMENT", "MaxMinesToDrop", K::Number, 8, 8, "20"},

    {"SHIPS", "InitialShipClass", K::Number, 8, 8, "10"},
    {"SHIPS", "BestShipClass", K::Number, 8, 8, "16"},

    {"LOGGING", "EnableLogging", K::YesNo, 1, 1, "Y"},
    {"LOGGING", "ANSIInLog", K::YesNo, 1, 1, "Y"},

    {"MISCELLANEOUS", "KillMessages", K::YesNo, 1, 1, "Y"},
    {"MISCELLANEOUS", "AllowAllToPlay", K::Number, 8, 16, "6"},
    {"MISCELLANEOUS", "AllowFedSpace", K::YesNo, 1, 1, "Y"},
    {"MISCELLANEOUS", "EnableSound", K::YesNo, 1, 1, "Y"},
    {"MISCELLANEOUS", "DaysToRun", K::Special, 7, 7, "1234567"},
    {"MISCELLANEOUS", "DaysToRestock", K::Special, 7, 7, "1234567"},
    {"MISCELLANEOUS", "TurnsPerDay", K::Number, 16, 16, "250"},
    {"MISCELLANEOUS", "EnableTimeSlices", K::YesNo, 1, 1, "N"},
    {"MISCELLANEOUS", "EnablePathCalculations", K::YesNo, 1, 1, "Y"},
}};

bool isModeKey(const SettingKey& k) { return std::strcmp(k.key, "DroppedFighterMode") == 0; }

// A number as the editor keeps it: the low bits of its width, 8 and 16 bits unsigned.
std::string editorNumberText(std::int32_t v, int bits) {
    if (bits == 8) return decimalText(static_cast<std::uint8_t>(v));
    if (bits == 16) return decimalText(static_cast<std::uint16_t>(v));
    return decimalText(v);
}

std::string editorValue(const SettingKey& k, const std::string& raw) {
    switch (k.kind) {
    case SettingKind::Number: return editorNumberText(iniToNumber(raw), k.editorWidth);
    case SettingKind::YesNo: return raw.substr(0, 1);
    case SettingKind::Special: return isModeKey(k) ? raw.substr(0, 1) : raw;
    case SettingKind::Text: break;
    }
    return raw;
}

const char* modeWord(const std::string& letter) {
    if (letter.empty()) return nullptr;
    switch (letter[0]) {
    case 'O': return "OFFENSIVE";
    case 'D': return "DEFENSIVE";
    case 'T': return "TOLL";
    default: return nullptr;
    }
}

}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

int settingIndex(const std::string& key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (key == kKeys[i].key) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> editorDefaultValues() {
    std::vector<std::string> values;
    values.reserve(kKeys.size());
    for (const SettingKey& k : kKeys) values.emplace_back(k.editorDefault);
    return values;
}

bool readSettingsFileAsEditor(const std::string& fileName, std::vector<std::string>& values) {
    if (!iniOpen(fileName)) return false;
    values.assign(kKeys.size(), std::string());
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values[i] = editorValue(kKeys[i], iniGet(kKeys[i].section, kKeys[i].key));
    iniClose();
    return true;
}

bool writeSettingsFile(const std::string& fileName, const std::vector<std::string>& valuesInTableOrder) {
    if (valuesInTableOrder.size() != kKeys.size()) return false;
    if (!iniCreate(fileName)) return false;
    bool ok = true;
    const char* section = nullptr;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const SettingKey& k = kKeys[i];
        if (section == nullptr || std::strcmp(section, k.section) != 0) {
            section = k.section;
            ok = iniWriteSection(section) && ok;
        }
        const std::string& value = valuesInTableOrder[i];
        if (isModeKey(k)) {
            if (const char* word = modeWord(value)) ok = iniWriteKey(k.key, word) && ok;
            continue;
        }
        ok = iniWriteKey(k.key, value) && ok;
    }
    return iniCloseWritten() && ok;
}

}  // namespace rv
