// F2 pick lists without a terminal: what each list puts into its field, where it opens, and
// the tagging of the day lists.
#include <gtest/gtest.h>

#include "core/editorforms.h"
#include "core/picklists.h"
#include "fixture.h"
#include "kit/keys.h"
#include "settings/settingstable.h"

namespace rv {
namespace {

using test::fieldLabelled;
using test::formTitled;
using test::goToField;

// Presses F2 on a form field with a scripted chooser in place of the list on the screen, and
// checks what the field and the setting hold afterwards. pickIn does one whole round: it starts
// the form on the defaults, moves to the field, runs pickListHook, finishes with F10 and stores
// the values. The chooser records the list it was given, so tests can look at its entries and
// position as well as at the result. The parameterised suites feed pickIn from tables of choices
// and day toggles.
struct Picked {
    std::string before;      // what the field showed before F2
    std::string entry;       // what the field shows afterwards
    std::string stored;      // what the setting holds after F10
    PickList list;           // as the chooser was given it
    int calls = 0;
};

// Opens the form on the defaults (with one setting changed), goes to the field, presses F2
// with a chooser that answers `choice` after flipping the listed day entries, then F10.
Picked pickIn(const char* title, const char* label, int choice, std::vector<int> flips = {},
              const char* key = nullptr, const char* value = nullptr) {
    const EditorForm& form = formTitled(title);
    std::vector<std::string> settings = editorDefaultValues();
    if (key != nullptr) settings[static_cast<std::size_t>(settingIndex(key))] = value;
    FormState s = startForm(formModel(form), formValues(form, settings));
    const int field = fieldLabelled(form, label);
    goToField(s, field);
    Picked result;
    result.before = s.entry;
    const PickChooser chooser = [&](const PickList& list, DayTags& tags) {
        ++result.calls;
        result.list = list;
        // Entries count from 1 and tags from 0, so toggling entry 7 changes tags[6]. The tags are
        // passed by reference, so the toggles reach the hook.
        for (int entry : flips) tags[static_cast<std::size_t>(entry - 1)] = !tags[static_cast<std::size_t>(entry - 1)];
        return choice;
    };
    // True means the hook took the key, whether or not the field has a list.
    EXPECT_TRUE(pickListHook(form, s, kKeyF2, chooser));
    result.entry = s.entry;
    // F10 moves the entry into the stored values; without it storeFormValues would write back the
    // old text.
    EXPECT_EQ(handleFormKey(s, kKeyF10), FormAction::Finished);
    storeFormValues(form, s.values, settings);
    result.stored = settings[static_cast<std::size_t>(settingIndex(form.fields[static_cast<std::size_t>(field)].key))];
    return result;
}

struct PickCase {
    const char* title;
    const char* label;
    int choice;
    const char* expected;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.label << " choice " << c.choice; }

class PickResults : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickResults, ChoiceSetsTheField) {
    const PickCase& c = GetParam();
    const Picked p = pickIn(c.title, c.label, c.choice);
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(p.entry, c.expected);
    EXPECT_EQ(p.stored, c.expected);
}

// A choice counts from 1, and 0 leaves the list without choosing, which keeps the default, such as
// O for the fighter mode. The stored text depends on the list: Charge Toll gives T, not its first
// letter, and a ship class gives its number, such as 19.
INSTANTIATE_TEST_SUITE_P(
    Lists, PickResults,
    ::testing::Values(PickCase{"[ATTACK SETTINGS]", "Allow Planet Destruction:", 1, "Y"},
                      PickCase{"[ATTACK SETTINGS]", "Allow Claiming Planets:", 2, "N"},
                      PickCase{"[ATTACK SETTINGS]", "Allow Claiming Planets:", 0, "Y"},   // left without a choice
                      PickCase{"[ADVANCEMENT SETTINGS]", "Dropped Fighter Mode:", 1, "D"},
                      PickCase{"[ADVANCEMENT SETTINGS]", "Dropped Fighter Mode:", 2, "T"},
                      PickCase{"[ADVANCEMENT SETTINGS]", "Dropped Fighter Mode:", 0, "O"},
                      PickCase{"[SHIP SETTINGS]", "Initial Ship Class:", 1, "1"},
                      PickCase{"[SHIP SETTINGS]", "Upgraded Ship Class:", 19, "19"},
                      PickCase{"[LOG FILE SETTINGS]", "Use ANSI Color:", 2, "N"},
                      PickCase{"[MISCELLANEOUS SETTINGS]", "Max Players to Maintain:", 3, "3"},
                      PickCase{"[MISCELLANEOUS SETTINGS]", "Enable TimeSlice Releasing:", 1, "Y"}));

TEST(PickLists, OpenWhereTheyBelong) {
    const Picked yesNo = pickIn("[MISCELLANEOUS SETTINGS]", "Enable Sound Effects:", 0);
    EXPECT_EQ(yesNo.list.entries, (std::vector<std::string>{"YES ", "NO  "}));
    EXPECT_EQ(yesNo.list.column, 63);
    EXPECT_EQ(yesNo.list.row, 14);

    const Picked ships = pickIn("[SHIP SETTINGS]", "Upgraded Ship Class:", 0);
    ASSERT_EQ(ships.list.entries.size(), 19u);
    // Index 15 is class 16, as the classes count from 1, which agrees with the start of 16 below.
    EXPECT_EQ(ships.list.entries[15], "Interdictor Cruisor");
    EXPECT_EQ(ships.list.entries[6], "CargoTran          ");
    EXPECT_EQ(ships.list.title, "SHIP CLASSES");
    EXPECT_EQ(ships.list.column, 55);
    EXPECT_EQ(ships.list.row, 3);
    EXPECT_EQ(ships.list.start, 16);   // opens on the field's class

    const Picked modes = pickIn("[ADVANCEMENT SETTINGS]", "Dropped Fighter Mode:", 0);
    EXPECT_EQ(modes.list.entries, (std::vector<std::string>{"Defensive  ", "Charge Toll", "Offensive  "}));

    const Picked days = pickIn("[MISCELLANEOUS SETTINGS]", "Days to Restock:", 0);
    EXPECT_TRUE(days.list.tagMode);
    EXPECT_EQ(days.list.column, 64);
    EXPECT_EQ(days.list.row, 5);
    EXPECT_EQ(days.list.hint, " Use the [SPACEBAR] to tag the days in the list. ");
    // Sunday comes first and Saturday last, so an entry's position is also its digit in the stored
    // text, 1 to 7.
    EXPECT_EQ(days.list.entries.front(), "Sunday   ");
    EXPECT_EQ(days.list.entries.back(), "Saturday ");
}

// The chooser would answer 1 here, so zero calls and an unchanged entry together show that no list
// was opened.
TEST(PickLists, F2OnAFieldWithoutAListIsTakenAndChangesNothing) {
    for (const auto& [title, label] : {std::pair{"[GLOBAL SETTINGS]", "Path to TW:"},
                                       std::pair{"[ATTACK SETTINGS]", "Port Destruction Odds:"},
                                       std::pair{"[ADVANCEMENT SETTINGS]", "Max Fighters to Drop:"},
                                       std::pair{"[MISCELLANEOUS SETTINGS]", "Turns Per Day:"}}) {
        const Picked p = pickIn(title, label, 1);
        EXPECT_EQ(p.calls, 0) << label;
        EXPECT_EQ(p.entry, p.before) << label;
    }
}

struct DayCase {
    const char* start;
    std::vector<int> flips;   // day entries toggled with the space bar
    int choice;
    const char* expected;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << "\"" << c.start << "\" choice " << c.choice; }

class DayTagging : public ::testing::TestWithParam<DayCase> {};

// The start text goes into the settings before the form opens, and its digits become the first
// tags, which the flips then toggle.
TEST_P(DayTagging, TagsBecomeTheDigitsOfTheTaggedDays) {
    const DayCase& c = GetParam();
    const Picked p = pickIn("[MISCELLANEOUS SETTINGS]", "Days to Run:", c.choice, c.flips, "DaysToRun", c.start);
    EXPECT_EQ(p.stored, c.expected);
}

// Flipping 1, 3, 4, 5 and 7 off leaves days 2 and 6, hence 26. The choice of 4 there shows that
// choosing confirms the tags and does not add its own day, while 0 discards the toggles. Digits
// come out in day order without the R, so R53 becomes 35.
INSTANTIATE_TEST_SUITE_P(
    Days, DayTagging,
    ::testing::Values(DayCase{"1234567", {1, 3, 4, 5, 7}, 4, "26"},
                      DayCase{"1234567", {1, 3, 4, 5, 7}, 0, "1234567"},
                      DayCase{"1234567", {1, 2, 3, 4, 5, 6, 7}, 1, ""},
                      DayCase{"R", {7, 1}, 2, "17"},
                      DayCase{"R53", {}, 1, "35"},
                      // wider than the field shows: the list tags the days of the whole text
                      DayCase{"1 2 3 4 5 6 7", {}, 1, "1234567"},
                      DayCase{"", {}, 0, ""}));

TEST(PickLists, DayTagsReadTheDigitsOfTheText) {
    EXPECT_EQ(dayTags("1234567"), (DayTags{true, true, true, true, true, true, true}));
    // Digit 6 sets tags[5] and 2 sets tags[1]; the R tags nothing.
    EXPECT_EQ(dayTags("R62"), (DayTags{false, true, false, false, false, true, false}));
    // 0, 8 and 9 name no day, so nothing is tagged.
    EXPECT_EQ(dayTags("089"), DayTags{});
}

}  // namespace
}  // namespace rv
