// The pick lists behind F2: which field has which list, where it opens, what a choice
// puts into the field, and the tagging of the day lists.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/editorforms.h"
#include "kit/formmodel.h"

namespace rv {

enum class PickKind : std::uint8_t { None, YesNo, FighterMode, ShipClass, Players, Days };

using DayTags = std::array<bool, 7>;   // Sunday .. Saturday

struct PickList {
    std::vector<std::string> entries;  // fixed width
    int column = 1;                    // top left corner of the list's window
    int row = 1;
    std::string title;                 // empty: none
    int start = 1;                     // the entry highlighted when the list opens
    bool tagMode = false;              // the space bar tags entries
    std::string hint;                  // a window shown while the list is open; empty: none
};

PickKind pickKindFor(const std::string& key);
PickList pickList(PickKind kind, int fieldRow, const std::string& current);
// What choosing entry (1-based) puts into the field; empty when the entry is not one of the list's.
std::string pickedText(PickKind kind, int entry);

DayTags dayTags(const std::string& text);      // day i tagged when the digit i occurs
std::string dayDigits(const DayTags& tags);    // the tagged days' digits, ascending

// Opens a list and returns the chosen entry, or 0 when it was left without a choice; in tag
// mode it reads and changes the tags.
using PickChooser = std::function<int(const PickList& list, DayTags& tags)>;

// The key hook of the forms that have one: F2 opens the current field's list, if it has one,
// and sets the field from a choice. True when the hook took the key.
bool pickListHook(const EditorForm& form, FormState& state, int key, const PickChooser& choose);

}  // namespace rv
