// The settings forms without a terminal: layout against the settings table, field order and
// wrap-around, typing rules and range checks.
#include <gtest/gtest.h>

#include <set>

#include "core/editorforms.h"
#include "fixture.h"
#include "kit/formmodel.h"
#include "kit/keys.h"
#include "settings/settingstable.h"

namespace rv {
namespace {

using test::fieldLabelled;
using test::formTitled;
using test::goToField;
using test::typeText;

// Drives the settings forms by key codes alone and checks the state that results. A test picks a
// form, turns it into a model and a list of values, and starts a state from both; handleFormKey
// then changes that state and reports what the key did. The text being edited is in entry, and
// leaving the field by a cursor key or F10 checks its range before it reaches values.
// storeFormValues carries values back into the settings list, which is indexed by settingIndex.
FormState openForm(const EditorForm& form) {
    return startForm(formModel(form), formValues(form, editorDefaultValues()));
}

// The key has to be in the settings table, as a negative index would become a huge one in the
// cast; the width test asserts the index before it calls this.
const SettingKey& keyOf(const EditorField& field) {
    return settingKeys()[static_cast<std::size_t>(settingIndex(field.key))];
}

TEST(EditorForms, EveryEditableSettingHasExactlyOneFieldOfItsWidth) {
    // A multiset keeps duplicates, so a setting placed on two forms counts as 2 and fails the
    // closing loop, where a set would hide it.
    std::multiset<std::string> keys;
    for (const EditorForm& form : editorForms()) {
        const Form model = formModel(form);
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const EditorField& field = form.fields[i];
            ASSERT_GE(settingIndex(field.key), 0) << field.key;
            keys.insert(field.key);
            const SettingKey& key = keyOf(field);
            const FormField& f = model.fields[i];
            // A number's width follows from its maximum: 1000000 has seven digits and needs at
            // least seven places. A text has no such limit and must match the table's editorWidth
            // exactly.
            if (key.kind == SettingKind::Number) {
                // The widest accepted value fits into the input area.
                EXPECT_GE(f.width, static_cast<int>(std::to_string(f.maximum).size())) << field.label;
                EXPECT_LT(f.minimum, f.maximum) << field.label;
            } else {
                EXPECT_EQ(f.width, key.editorWidth) << field.label;
                // Directory names keep the case they are typed in; every other text is capitals.
                EXPECT_EQ(f.upperCase, std::string(field.key) != "PathToTW") << field.label;
            }
        }
    }
    // The other direction: a setting with an editorWidth of 0 must have no field, and one with a
    // width must have exactly one.
    for (const SettingKey& key : settingKeys())
        EXPECT_EQ(keys.count(key.key), key.editorWidth > 0 ? 1u : 0u) << key.key;
}

TEST(EditorForms, LabelsAndFieldsLieInsideTheirWindowsTopToBottom) {
    for (const EditorForm& form : editorForms()) {
        EXPECT_LE(form.right, 80) << form.title;
        EXPECT_LE(form.bottom, 25) << form.title;
        const Form model = formModel(form);
        int previousRow = form.top;
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const EditorField& field = form.fields[i];
            const FormField& f = model.fields[i];
            const int labelEnd = form.labelColumn + static_cast<int>(std::string(field.label).size()) - 1;
            EXPECT_GT(field.row, previousRow) << field.label;
            EXPECT_LT(field.row, form.bottom) << field.label;
            EXPECT_GT(form.labelColumn, form.left) << field.label;
            EXPECT_LT(labelEnd, form.right) << field.label;
            // The input area lies over the label's dots. Three places from column 30 end at 32, so
            // the label has to reach at least column 33, where the bracket stands.
            EXPECT_LE(f.column + f.width - 1, labelEnd - 1) << field.label;   // the "]" follows the dots
            previousRow = field.row;
        }
    }
}

// Each key gets a fresh state that begins in field 0. Leaving a field checks its range, so the
// Stay results also require the defaults to lie inside their ranges. Enter moves on like Tab, even
// from the last field.
TEST(EditorForms, CursorKeysFollowLabelOrderAndWrapAround) {
    for (const EditorForm& form : editorForms()) {
        const int n = static_cast<int>(form.fields.size());
        for (int key : {kKeyDown, kKeyTab, kKeyEnter}) {
            FormState s = openForm(form);
            for (int step = 1; step <= n; ++step) {
                ASSERT_EQ(handleFormKey(s, key), FormAction::Stay) << form.title;
                EXPECT_EQ(s.current, step % n) << form.title << " key " << key;
            }
        }
        for (int key : {kKeyUp, kKeyShiftTab}) {
            FormState s = openForm(form);
            for (int step = 1; step <= n; ++step) {
                ASSERT_EQ(handleFormKey(s, key), FormAction::Stay) << form.title;
                // Backwards the first step already wraps: with three fields the order is 2, 1, 0.
                EXPECT_EQ(s.current, (n - step) % n) << form.title << " key " << key;
            }
        }
    }
}

TEST(EditorForms, UpInTheFirstAttackFieldReachesTheDeathDelay) {
    const EditorForm& attack = formTitled("[ATTACK SETTINGS]");
    FormState s = openForm(attack);
    handleFormKey(s, kKeyUp);
    // rfind with position 0 can match only at the very start, which makes it a prefix test; the
    // rest of the label, such as its dots, is left open.
    EXPECT_EQ(std::string(attack.fields[static_cast<std::size_t>(s.current)].label).rfind("Killed Out for Death Delay:", 0), 0u);
}

struct RangeCase {
    const char* title;
    const char* label;
    const char* typed;
    bool accepted;
    const char* message;   // when refused
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.label << " " << c.typed; }

class RangeChecks : public ::testing::TestWithParam<RangeCase> {};

// Typing does not judge the range: 300 goes into a field limited to 250 without complaint, and the
// check comes when the cursor leaves or the form is finished.
TEST_P(RangeChecks, ValueIsStoredOnlyWhenInRange) {
    const RangeCase& c = GetParam();
    const EditorForm& form = formTitled(c.title);
    const int field = fieldLabelled(form, c.label);
    FormState s = openForm(form);
    goToField(s, field);
    const std::string before = s.values[static_cast<std::size_t>(field)];
    // The typed text must consist of allowed characters and fit the field's width, or the case
    // would not get as far as the range check.
    ASSERT_EQ(typeText(s, c.typed), FormAction::Stay);
    for (int leave : {kKeyDown, kKeyF10}) {
        // A copy for each key, so F10 is tried on the same unfinished entry and not on what Down
        // left behind.
        FormState tried = s;
        const FormAction action = handleFormKey(tried, leave);
        if (c.accepted) {
            EXPECT_NE(action, FormAction::OutOfRange) << c.typed;
            EXPECT_EQ(tried.values[static_cast<std::size_t>(field)], c.typed);
        } else {
            EXPECT_EQ(action, FormAction::OutOfRange) << c.typed;
            // A refusal keeps the operator in the field with the typed text still there to
            // correct, and the stored value untouched.
            EXPECT_EQ(tried.current, field);
            EXPECT_EQ(tried.entry, c.typed);
            EXPECT_EQ(tried.values[static_cast<std::size_t>(field)], before);
            EXPECT_EQ(rangeMessage(tried.form.fields[static_cast<std::size_t>(field)]), c.message);
        }
    }
}

// Several cases sit on or one past a limit: 65535 is accepted and 65536 refused, and 0 is legal
// for armids but not for fuel ore, whose range begins at 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, RangeChecks,
    ::testing::Values(
        RangeCase{"[HOME SECTOR DEFENSE SETTINGS]", "Initial Home Sector Armids:", "300", false,
                  "Error: Value must be in the range 0 to 250 - Press Any Key"},
        RangeCase{"[HOME SECTOR DEFENSE SETTINGS]", "Initial Home Sector Armids:", "0", true, ""},
        RangeCase{"[TERRITORIAL DEFENSE SETTINGS]", "Restock Territorial Limpets:", "251", false,
                  "Error: Value must be in the range 0 to 250 - Press Any Key"},
        RangeCase{"[PLANETARY SETTINGS]", "Initial Fuel Ore:", "0", false,
                  "Error: Value must be in the range 1 to 1000000 - Press Any Key"},
        RangeCase{"[PLANETARY SETTINGS]", "Initial Fuel Ore:", "1000000", true, ""},
        RangeCase{"[PLANETARY SETTINGS]", "Initial Citadel Level:", "7", false,
                  "Error: Value must be in the range 0 to 6 - Press Any Key"},
        RangeCase{"[PLANETARY SETTINGS]", "Restock Shields:", "500001", false,
                  "Error: Value must be in the range 1 to 500000 - Press Any Key"},
        RangeCase{"[ATTACK SETTINGS]", "Port Destruction Odds:", "101", false,
                  "Error: Value must be in the range 0 to 100 - Press Any Key"},
        RangeCase{"[ADVANCEMENT SETTINGS]", "Planet Creation Odds:", "0", false,
                  "Error: Value must be in the range 1 to 100 - Press Any Key"},
        RangeCase{"[ADVANCEMENT SETTINGS]", "Max Fighters to Drop:", "0", true, ""},
        RangeCase{"[SHIP SETTINGS]", "Upgraded Ship Class:", "20", false,
                  "Error: Value must be in the range 1 to 19 - Press Any Key"},
        RangeCase{"[MISCELLANEOUS SETTINGS]", "Max Players to Maintain:", "7", false,
                  "Error: Value must be in the range 1 to 6 - Press Any Key"},
        RangeCase{"[MISCELLANEOUS SETTINGS]", "Turns Per Day:", "65535", true, ""},
        RangeCase{"[MISCELLANEOUS SETTINGS]", "Turns Per Day:", "65536", false,
                  "Error: Value must be in the range 0 to 65535 - Press Any Key"}));

// Values from a file enter the form unchecked. No character is typed here, so the refusals show
// that the check covers shown values as well as typed ones.
TEST(EditorForms, AValueFromTheFileOutsideItsRangeMustBeCorrectedBeforeLeaving) {
    const EditorForm& planets = formTitled("[PLANETARY SETTINGS]");
    std::vector<std::string> settings = editorDefaultValues();
    settings[static_cast<std::size_t>(settingIndex("InitialPlanetFuelOre"))] = "12345678";   // wider than the field
    FormState s = startForm(formModel(planets), formValues(planets, settings));
    EXPECT_EQ(handleFormKey(s, kKeyDown), FormAction::OutOfRange);
    EXPECT_EQ(handleFormKey(s, kKeyF10), FormAction::OutOfRange);
    // Escape skips the range check; otherwise a bad value in the file would trap the operator in
    // the form.
    EXPECT_EQ(handleFormKey(s, kKeyEsc), FormAction::Escaped);
    // The stored text goes back whole, all eight digits, not cut to the field's width.
    storeFormValues(planets, s.values, settings);
    EXPECT_EQ(settings[static_cast<std::size_t>(settingIndex("InitialPlanetFuelOre"))], "12345678");
}

TEST(EditorForms, TypingRulesOfTheFieldKinds) {
    const EditorForm& global = formTitled("[GLOBAL SETTINGS]");
    const EditorForm& misc = formTitled("[MISCELLANEOUS SETTINGS]");
    const EditorForm& homes = formTitled("[HOME SECTOR DEFENSE SETTINGS]");

    // The path keeps its case as typed; the first character replaces the shown value.
    FormState path = openForm(global);
    typeText(path, "/srv/BBS/tw2");
    EXPECT_EQ(path.entry, "/srv/BBS/tw2");
    ASSERT_EQ(handleFormKey(path, kKeyF10), FormAction::Finished);
    EXPECT_EQ(path.values[0], "/srv/BBS/tw2");

    // Days: text with "!", letters made upper case, and no more than the seven places.
    FormState days = openForm(misc);
    goToField(days, fieldLabelled(misc, "Days to Run:"));
    // typeText reports the last character only: r to 6 fill the seven places, and the eighth
    // character, 7, is the one refused.
    EXPECT_EQ(typeText(days, "r1234567"), FormAction::Refused);
    EXPECT_EQ(days.entry, "R123456");

    // Numbers take digits only; a refused key leaves the shown value as it was.
    FormState armids = openForm(homes);
    goToField(armids, fieldLabelled(homes, "Initial Home Sector Armids:"));
    EXPECT_EQ(handleFormKey(armids, 'x'), FormAction::Refused);
    EXPECT_EQ(handleFormKey(armids, '-'), FormAction::Refused);
    EXPECT_EQ(armids.entry, "250");
    // Editing inside the value once the cursor has moved.
    EXPECT_EQ(handleFormKey(armids, kKeyEnd), FormAction::Stay);
    // The value shrinks from 250 to 25 to 2, and the typed 4 is added behind it rather than
    // replacing it, as End has already moved the cursor.
    EXPECT_EQ(handleFormKey(armids, kKeyBackspace), FormAction::Stay);
    EXPECT_EQ(handleFormKey(armids, kKeyBackspace), FormAction::Stay);
    EXPECT_EQ(typeText(armids, "4"), FormAction::Stay);
    EXPECT_EQ(armids.entry, "24");
    // Home puts the cursor before 24 and Delete removes the 2; the cursor then stands at the
    // start, so Left has nowhere to go.
    EXPECT_EQ(handleFormKey(armids, kKeyHome), FormAction::Stay);
    EXPECT_EQ(handleFormKey(armids, kKeyDelete), FormAction::Stay);
    EXPECT_EQ(handleFormKey(armids, kKeyLeft), FormAction::Refused);
    EXPECT_EQ(armids.entry, "4");
}

TEST(EditorForms, EscDropsOnlyTheUnfinishedEntry) {
    const EditorForm& homes = formTitled("[HOME SECTOR DEFENSE SETTINGS]");
    std::vector<std::string> settings = editorDefaultValues();
    FormState s = startForm(formModel(homes), formValues(homes, settings));
    typeText(s, "5000");
    ASSERT_EQ(handleFormKey(s, kKeyDown), FormAction::Stay);   // stored on leaving
    typeText(s, "12");
    ASSERT_EQ(handleFormKey(s, kKeyEsc), FormAction::Escaped);
    // Only values is written back, not entry, so the 12 is lost while the 5000 stored by Down is
    // kept.
    storeFormValues(homes, s.values, settings);
    EXPECT_EQ(settings[static_cast<std::size_t>(settingIndex("InitialHomeSectorFighters"))], "5000");
    EXPECT_EQ(settings[static_cast<std::size_t>(settingIndex("InitialHomeSectorArmids"))], "250");
}

// These forms have no keyHook to open a pick list, so F2 goes to handleFormKey like other keys and
// is refused there.
TEST(EditorForms, PlanetaryFormRefusesF2) {
    for (const char* title : {"[PLANETARY SETTINGS]", "[HOME SECTOR DEFENSE SETTINGS]", "[TERRITORIAL DEFENSE SETTINGS]"}) {
        const EditorForm& form = formTitled(title);
        EXPECT_FALSE(form.keyHook) << title;
        FormState s = openForm(form);
        EXPECT_EQ(handleFormKey(s, kKeyF2), FormAction::Refused) << title;
    }
}

}  // namespace
}  // namespace rv
