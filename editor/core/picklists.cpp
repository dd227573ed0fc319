// Pick lists of the settings forms.
#include "core/picklists.h"

#include <string_view>

#include "core/editortexts.h"
#include "frame/text.h"
#include "kit/keys.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// Offers a list of allowed values when F2 is pressed in a form field and writes the choice back as
// the field's text. pickListHook drives it: pickKindFor finds the kind of list from the field's
// key, pickList builds it with the current value preselected, the caller's chooser shows it, and
// pickedText or dayDigits turns the result into text. Entry numbers count from 1 throughout, so 0
// and below can stand for no choice.
const std::vector<std::string> kYesNo{"YES ", "NO  "};
const std::vector<std::string> kModes{"Defensive  ", "Charge Toll", "Offensive  "};
// One letter per entry of kModes, in the same order: T at index 1 belongs to entry 2, "Charge
// Toll". Reordering one without the other would store the wrong mode.
constexpr std::string_view kModeLetters = "DTO";
// Sunday comes first because position i is stored as the digit i + 1, which makes Sunday 1 and
// Saturday 7.
const std::vector<std::string> kDays{"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                     "Thursday ", "Friday   ", "Saturday "};

// The position in this table is the class number that gets stored, so names may be reworded but
// not reordered. The padding to 19 fits the longest name, "Interdictor Cruisor".
std::vector<std::string> shipClassEntries() {
    static const char* const names[] = {
        "Merchant Cruiser",   "Scout Marauder",      "Missile Frigate",  "BattleShip",
        "Corporate FlagShip", "Colonial Transport",  "CargoTran",        "Merchant Freighter",
        "Imperial StarShip",  "Havoc GunStar",       "StarMaster",       "Constellation",
        "T'Khasi Orion",      "Tholian Sentinel",    "Taurean Mule",     "Interdictor Cruisor",
        "Assault Trader",     "Battle Cruiser",      "Dreadnought"};
    std::vector<std::string> entries;
    for (const char* n : names) entries.push_back(padText(n, 19, true));
    return entries;
}

std::vector<std::string> playerEntries() {
    std::vector<std::string> entries;
    for (int k = 1; k <= 6; ++k) entries.push_back(std::to_string(k));
    return entries;
}

// These counts are kept apart from the lists themselves and must change with them: pickedText and
// numberEntry take their limits from here.
int entryCount(PickKind kind) {
    switch (kind) {
    case PickKind::YesNo: return 2;
    case PickKind::FighterMode: return 3;
    case PickKind::ShipClass: return 19;
    case PickKind::Players: return 6;
    case PickKind::Days: return 7;
    case PickKind::None: break;
    }
    return 0;
}

// The entry holding a number that is the field's value, else the first.
int numberEntry(const std::string& current, int count) {
    int n = textToNumber(current);
    // With 19 ship classes "7" opens the list on entry 7, while "0" or "20" opens it on entry 1.
    return n >= 1 && n <= count ? n : 1;
}

// Looks at the first character only, in upper case. Whatever does not match, an empty field
// included, starts on entry 1, so for yes/no anything but N preselects YES.
int startEntry(PickKind kind, const std::string& current) {
    const char letter = current.empty() ? ' ' : current[0];
    switch (kind) {
    case PickKind::YesNo: return letter == 'N' ? 2 : 1;
    case PickKind::FighterMode: {
        std::size_t at = kModeLetters.find(letter);
        return at == std::string_view::npos ? 1 : static_cast<int>(at) + 1;
    }
    case PickKind::ShipClass:
    case PickKind::Players: return numberEntry(current, entryCount(kind));
    case PickKind::Days:
    case PickKind::None: break;
    }
    return 1;
}

}  // namespace

PickKind pickKindFor(const std::string& key) {
    // The switch on the setting's kind below never yields ShipClass or Players, so these keys have
    // to be caught by name first.
    if (key == "InitialShipClass" || key == "BestShipClass") return PickKind::ShipClass;
    if (key == "AllowAllToPlay") return PickKind::Players;
    const int index = settingIndex(key);
    if (index < 0) return PickKind::None;
    switch (settingKeys()[static_cast<std::size_t>(index)].kind) {
    case SettingKind::YesNo: return PickKind::YesNo;
    case SettingKind::FighterMode: return PickKind::FighterMode;
    case SettingKind::Days: return PickKind::Days;
    case SettingKind::Text:
    case SettingKind::Number: break;
    }
    return PickKind::None;
}

PickList pickList(PickKind kind, int fieldRow, const std::string& current) {
    PickList list;
    list.start = startEntry(kind, current);
    switch (kind) {
    case PickKind::YesNo:
        list.entries = kYesNo;
        list.column = 63;
        list.row = fieldRow;
        break;
    case PickKind::FighterMode:
        list.entries = kModes;
        list.column = 63;
        list.row = fieldRow;
        break;
    case PickKind::ShipClass:
        list.entries = shipClassEntries();
        list.column = 55;
        // A fixed row, as the list is tall: 19 entries from row 3 end at row 21, but from a field
        // in row 11 they would run to row 29.
        list.row = 3;
        list.title = "SHIP CLASSES";
        break;
    case PickKind::Players:
        list.entries = playerEntries();
        list.column = 63;
        list.row = fieldRow;
        break;
    case PickKind::Days:
        list.entries = kDays;
        list.column = 64;
        list.row = 5;
        list.tagMode = true;
        list.hint = kDaysHint;
        break;
    case PickKind::None: break;
    }
    return list;
}

std::string pickedText(PickKind kind, int entry) {
    // Keeps the index into kModeLetters within range; an entry outside the list gives an empty
    // text.
    if (entry < 1 || entry > entryCount(kind)) return {};
    switch (kind) {
    case PickKind::YesNo: return entry == 1 ? "Y" : "N";
    case PickKind::FighterMode: return std::string(1, kModeLetters[static_cast<std::size_t>(entry - 1)]);
    case PickKind::ShipClass:
    case PickKind::Players: return std::to_string(entry);
    case PickKind::Days:
    case PickKind::None: break;
    }
    return {};
}

// Order and repeats in the text do not matter: "531" tags Sunday, Tuesday and Thursday, and
// dayDigits turns those tags back into "135".
DayTags dayTags(const std::string& text) {
    DayTags tags{};
    for (int i = 0; i < 7; ++i) tags[static_cast<std::size_t>(i)] = text.find(static_cast<char>('1' + i)) != std::string::npos;
    return tags;
}

std::string dayDigits(const DayTags& tags) {
    std::string digits;
    for (int i = 0; i < 7; ++i)
        if (tags[static_cast<std::size_t>(i)]) digits.push_back(static_cast<char>('1' + i));
    return digits;
}

// True means the key is used up, even when no list opens or nothing is chosen; false is returned
// only for keys other than F2.
bool pickListHook(const EditorForm& form, FormState& state, int key, const PickChooser& choose) {
    if (key != kKeyF2) return false;
    if (state.current < 0 || static_cast<std::size_t>(state.current) >= form.fields.size()) return true;
    const EditorField& field = form.fields[static_cast<std::size_t>(state.current)];
    const PickKind kind = pickKindFor(field.key);
    if (kind == PickKind::None) return true;
    const PickList list = pickList(kind, field.row, state.entry);
    // The chooser works on these tags, and they are read again after it returns. For days they are
    // the result, and the chosen number merely shows that the list was accepted.
    DayTags tags = dayTags(kind == PickKind::Days ? currentText(state) : std::string());
    const int chosen = choose(list, tags);
    // A number outside the list leaves the field as it was, and any changed day tags are dropped
    // with it.
    if (chosen < 1 || chosen > static_cast<int>(list.entries.size())) return true;
    setEntry(state, kind == PickKind::Days ? dayDigits(tags) : pickedText(kind, chosen));
    return true;
}

}  // namespace rv
