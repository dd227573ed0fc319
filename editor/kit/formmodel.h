// An input form without a screen: fields at positions with links to their neighbours, the
// typing rules of each field kind, range checks and when a value is stored. The kit draws a
// form and feeds it keys; everything it decides is made here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

enum class FieldKind : std::uint8_t { Text, Byte, Word, LongInt };

struct FormField {
    int column = 1;                 // screen position of the input area, 1-based
    int row = 1;
    int width = 1;                  // characters of the input area
    FieldKind kind = FieldKind::Text;
    bool upperCase = false;         // text picture "!": typed letters made upper case
    std::int32_t minimum = 0;       // numbers: the accepted range
    std::int32_t maximum = 0;
    int up = 0;                     // field indexes the cursor keys lead to
    int down = 0;
    int before = 0;
    int after = 0;
};

struct Form {
    std::vector<FormField> fields;
};

// Links every field to its neighbours in list order, wrapping at both ends: Up and
// Shift-Tab lead to the previous field, Down, Tab and Enter to the next.
void linkInOrder(Form& form);

struct FormState {
    Form form;
    std::vector<std::string> values;  // the stored value of each field
    int current = 0;                  // the field being edited
    std::string entry;                // what the current field shows
    int cursor = 0;                   // position in entry
    bool fresh = true;                // nothing done since the field was entered: the
                                      // first character typed replaces the whole entry
    bool edited = false;              // entry differs from what was stored
};

FormState startForm(const Form& form, std::vector<std::string> values);

enum class FormAction : std::uint8_t {
    Stay,        // key taken; redraw
    Refused,     // key not accepted: beep
    OutOfRange,  // the entry is outside its range: show rangeMessage, stay in the field
    Finished,    // F10: every value stored
    Escaped,     // Esc: the current entry dropped, earlier fields keep what they stored
};

FormAction handleFormKey(FormState& state, int key);

// Replaces the current field's entry (a pick-list choice), as if typed.
void setEntry(FormState& state, const std::string& text);
// The current field's whole text: the entry once it was changed, else the stored value
// (which may be wider than the input area shows).
std::string currentText(const FormState& state);

bool isNumberField(const FormField& field);
std::string rangeMessage(const FormField& field);

}  // namespace rv
