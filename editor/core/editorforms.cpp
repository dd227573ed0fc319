// The layout of the nine settings forms and how their fields meet the settings.
#include "core/editorforms.h"

#include "core/editortexts.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// Describes the settings windows as data and carries values between a window and the flat list of
// settings. The table is built once and handed out by editorForms; formModel turns one of its
// forms into input fields, formValues fills them from the settings and storeFormValues puts the
// edited texts back. Position is the link throughout: label i, model field i and value i of a form
// belong together. From there the key text leads through settingIndex to the setting, its kind and
// its range. Rows and window corners are absolute screen positions, so moving a window means
// changing its field rows too.
std::vector<EditorForm> buildForms() {
    std::vector<EditorForm> forms;
    // PathToTW is the one field with keepsCase set, as on a case-sensitive file system an
    // upper-cased path would name another directory.
    forms.push_back({"Global Settings", "[GLOBAL SETTINGS]", 1, 8, 78, 14, 3, true,
                     {{10, "Path to TW:      [......................................................]", "PathToTW", true}}});
    // The keys must match the settings table exactly and follow no strict pattern: the initial
    // value is InitialPlanetShieldLevel, the restock value RestockPlanetShields. Row 13 is left
    // out to part the two groups on the screen.
    forms.push_back({"Planetary Settings", "[PLANETARY SETTINGS]", 20, 3, 60, 22, 23, false,
                     {{5, "Initial Fuel Ore:         [.......]", "InitialPlanetFuelOre"},
                      {6, "Initial Organics:         [.......]", "InitialPlanetOrganics"},
                      {7, "Initial Equipment:        [.......]", "InitialPlanetEquipment"},
                      {8, "Initial Fighters:         [.......]", "InitialPlanetFighters"},
                      {9, "Initial Colonists:        [.......]", "InitialPlanetColonists"},
                      {10, "Initial Citadel Level:          [.]", "InitialPlanetCitadel"},
                      {11, "Initial Citadel Credits:  [.......]", "InitialCitadelCredits"},
                      {12, "Initial Shields:          [.......]", "InitialPlanetShieldLevel"},
                      {14, "Restock Fuel Ore:         [.......]", "RestockPlanetFuelOre"},
                      {15, "Restock Organics:         [.......]", "RestockPlanetOrganics"},
                      {16, "Restock Equipment:        [.......]", "RestockPlanetEquipment"},
                      {17, "Restock Fighters:         [.......]", "RestockPlanetFighters"},
                      {18, "Restock Colonists:        [.......]", "RestockPlanetColonists"},
                      {19, "Restock Shields:          [.......]", "RestockPlanetShields"}}});
    forms.push_back({"Home Sector Settings", "[HOME SECTOR DEFENSE SETTINGS]", 17, 8, 61, 18, 20, false,
                     {{10, "Initial Home Sector Fighters: [.......]", "InitialHomeSectorFighters"},
                      {11, "Initial Home Sector Armids:       [...]", "InitialHomeSectorArmids"},
                      {12, "Initial Home Sector Limpets:      [...]", "InitialHomeSectorLimpets"},
                      {14, "Restock Home Sector Fighters: [.......]", "RestockHomeSectorFighters"},
                      {15, "Restock Home Sector Armids:       [...]", "RestockHomeSectorArmids"},
                      {16, "Restock Home Sector Limpets:      [...]", "RestockHomeSectorLimpets"}}});
    // Has the same window, rows and label column as the home sector form, but shares no constants
    // with it, so a layout change in one does not reach the other.
    forms.push_back({"Territorial Settings", "[TERRITORIAL DEFENSE SETTINGS]", 17, 8, 61, 18, 20, false,
                     {{10, "Initial Territorial Fighters: [.......]", "InitialTerritorialFighters"},
                      {11, "Initial Territorial Armids:       [...]", "InitialTerritorialArmids"},
                      {12, "Initial Territorial Limpets:      [...]", "InitialTerritorialLimpets"},
                      {14, "Restock Territorial Fighters: [.......]", "RestockTerritorialFighters"},
                      {15, "Restock Territorial Armids:       [...]", "RestockTerritorialArmids"},
                      {16, "Restock Territorial Limpets:      [...]", "RestockTerritorialLimpets"}}});
    // The key hook is set for the whole form, so F2 reaches it on the odds fields as well;
    // pickListHook decides by the field's key whether a list opens.
    forms.push_back({"Attack Settings", "[ATTACK SETTINGS]", 20, 8, 60, 19, 23, true,
                     {{10, "Allow Claiming Planets:         [.]", "AllowClaimPlanets"},
                      {11, "Allow Planet Destruction:       [.]", "AllowDestroyPlanets"},
                      {12, "Allow Photon Missles:           [.]", "AllowPhotons"},
                      {13, "Allow Mine Disruptors:          [.]", "AllowMineDisruptors"},
                      {14, "Allow Port Destruction:         [.]", "AllowPortDestruction"},
                      {15, "Port Destruction Odds:        [...]", "DestroyPortOdds"},
                      {16, "Finding Cloaked Odds:         [...]", "FindCloakedPlayerOdds"},
                      {17, "Killed Out for Death Delay:     [.]", "UseDeathDelay"}}});
    forms.push_back({"Advancement Settings", "[ADVANCEMENT SETTINGS]", 20, 7, 60, 20, 23, true,
                     {{9, "Allow Planet Creation:          [.]", "AllowNewPlanets"},
                      {10, "Planet Creation Odds:         [...]", "PlanetCreationOdds"},
                      {11, "Allow Territory Expansion:      [.]", "AllowTerritoryExpansion"},
                      {12, "Allow Citadel Upgrading:        [.]", "AllowCitadelUpgrades"},
                      {13, "Allow Fighter/Mine Drop:        [.]", "AllowFighterMineDrop"},
                      {14, "Fighter Drop Odds:            [...]", "FighterDropOdds"},
                      {15, "Max Fighters to Drop:     [.......]", "MaxFightersToDrop"},
                      {16, "Dropped Fighter Mode:           [.]", "DroppedFighterMode"},
                      {17, "Mine Drop Odds:               [...]", "MineDropOdds"},
                      {18, "Max Mines to Drop:            [...]", "MaxMinesToDrop"}}});
    // pickKindFor tests both of these keys by name, so a key renamed here must be renamed there
    // too or its ship list is lost. Two dots hold the highest entry number, 19.
    forms.push_back({"Ship Class Settings", "[SHIP SETTINGS]", 20, 9, 60, 14, 23, true,
                     {{11, "Initial Ship Class:            [..]", "InitialShipClass"},
                      {12, "Upgraded Ship Class:           [..]", "BestShipClass"}}});
    forms.push_back({"Log File Settings", "[LOG FILE SETTINGS]", 20, 9, 60, 14, 23, true,
                     {{11, "Create A Log File:              [.]", "EnableLogging"},
                      {12, "Use ANSI Color:                 [.]", "ANSIInLog"}}});
    // AllowAllToPlay takes a number in spite of its key: its pick list runs from 1 to 6. DaysToRun
    // and DaysToRestock have seven dots, as many as the digits dayDigits can return.
    forms.push_back({"Miscellaneous Settings", "[MISCELLANEOUS SETTINGS]", 18, 9, 61, 21, 21, true,
                     {{11, "Kill Messages From Others:         [.]", "KillMessages"},
                      {12, "Max Players to Maintain:           [.]", "AllowAllToPlay"},
                      {13, "Allow Players into FedSpace:       [.]", "AllowFedSpace"},
                      {14, "Enable Sound Effects:              [.]", "EnableSound"},
                      {15, "Days to Run:                 [.......]", "DaysToRun"},
                      {16, "Days to Restock:             [.......]", "DaysToRestock"},
                      {17, "Turns Per Day:                 [.....]", "TurnsPerDay"},
                      {18, "Enable TimeSlice Releasing:        [.]", "EnableTimeSlices"},
                      {19, "Enable Path Calculations:          [.]", "EnablePathCalculations"}}});
    return forms;
}

// Every kind but Number is edited as text, yes/no answers and fighter modes included. For a number
// the table's width picks the kind: 8 gives Byte, 16 gives Word, and whatever else is there gives
// LongInt.
FieldKind kindOf(const SettingKey& key) {
    if (key.kind != SettingKind::Number) return FieldKind::Text;
    if (key.editorWidth == 8) return FieldKind::Byte;
    if (key.editorWidth == 16) return FieldKind::Word;
    return FieldKind::LongInt;
}

}  // namespace

// The static table is built on the first call and lives until the program ends, so callers may
// keep references to a form.
const std::vector<EditorForm>& editorForms() {
    static const std::vector<EditorForm> forms = buildForms();
    return forms;
}

// The position in this list, counted from 1, is the menu choice: nine forms take 1 to 9, which
// puts saving at 10 (kSaveChoice) and leaving at 11 (kAbortChoice). Adding or removing a form
// shifts both, and the two constants must follow.
std::vector<std::string> menuEntries() {
    std::vector<std::string> entries;
    for (const EditorForm& f : editorForms()) entries.emplace_back(f.menuEntry);
    entries.emplace_back(kSaveEntry);
    entries.emplace_back(kAbortEntry);
    return entries;
}

// Derives each input area from the brackets in its label, so changing the dots changes the field.
// For "Initial Fuel Ore:" in label column 23, the "[" is at offset 26 and the "]" at 34: the input
// starts at column 23 + 26 + 1 = 50 and is 34 - 26 - 1 = 7 wide.
Form formModel(const EditorForm& form) {
    Form model;
    const auto keys = settingKeys();
    for (const EditorField& ef : form.fields) {
        const std::string label = ef.label;
        // Each label needs a "[" with a "]" after it. Neither search result is checked, and column
        // and width are computed straight from them.
        const std::size_t open = label.find('[');
        const std::size_t close = label.find(']', open);
        FormField f;
        f.column = form.labelColumn + static_cast<int>(open) + 1;
        f.row = ef.row;
        f.width = static_cast<int>(close - open - 1);
        const int index = settingIndex(ef.key);
        // A key that the settings table does not know still gets its field, with the kind and
        // range FormField starts with, so the positions of the later fields hold.
        if (index >= 0) {
            const SettingKey& key = keys[static_cast<std::size_t>(index)];
            f.kind = kindOf(key);
            f.minimum = key.minimum;
            f.maximum = key.maximum;
        }
        // Must come after the kind is set, since only text fields are made upper case. The pick
        // lists rely on upper case too: they look for N, D, T and O.
        f.upperCase = f.kind == FieldKind::Text && !ef.keepsCase;
        model.fields.push_back(f);
    }
    // Linking waits until all fields are in the model, as it works on the list as a whole.
    linkInOrder(model);
    return model;
}

// Returns exactly one text per field, in field order.
std::vector<std::string> formValues(const EditorForm& form, const std::vector<std::string>& settings) {
    std::vector<std::string> values;
    for (const EditorField& ef : form.fields) {
        const int index = settingIndex(ef.key);
        // An unknown key or a settings list that is too short gives an empty text instead of being
        // skipped; skipping would shift all later values onto the wrong fields.
        values.push_back(index >= 0 && static_cast<std::size_t>(index) < settings.size()
                             ? settings[static_cast<std::size_t>(index)]
                             : std::string());
    }
    return values;
}

// The reverse of formValues: values must be in the form's field order. Settings that have no field
// on this form keep their texts, so forms can be stored one after another into the same list.
void storeFormValues(const EditorForm& form, const std::vector<std::string>& values,
                     std::vector<std::string>& settings) {
    // Stops at the shorter of the two lists, so fields without a value leave their settings as
    // they were.
    for (std::size_t i = 0; i < form.fields.size() && i < values.size(); ++i) {
        const int index = settingIndex(form.fields[i].key);
        // The settings list is never grown here; a key that is unknown or lies beyond its end is
        // passed over.
        if (index >= 0 && static_cast<std::size_t>(index) < settings.size())
            settings[static_cast<std::size_t>(index)] = values[i];
    }
}

}  // namespace rv
