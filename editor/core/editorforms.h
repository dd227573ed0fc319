// The nine settings forms: window, title, labels and the setting behind each field (whose
// kind and range the settings table gives), and the menu that leads to them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kit/formmodel.h"

namespace rv {

struct EditorField {
    int row;                      // screen row of the label
    const char* label;            // the dots between the brackets mark the input area
    const char* key;              // the setting behind the field
    bool keepsCase = false;       // a text kept as typed (a directory name); else made upper case
};

struct EditorForm {
    const char* menuEntry;
    const char* title;            // written into the top border
    int left, top, right, bottom; // window rectangle, 1-based and inclusive
    int labelColumn;
    bool keyHook;                 // F2 is taken by the pick-list hook (else the form refuses it)
    std::vector<EditorField> fields;  // in label order, which is also the field order
};

// In menu order.
const std::vector<EditorForm>& editorForms();

// The menu's entries: the nine forms, then saving and leaving.
std::vector<std::string> menuEntries();
inline constexpr int kSaveChoice = 10;
inline constexpr int kAbortChoice = 11;

// The form's input fields, placed over the dots of their labels and linked in label order.
Form formModel(const EditorForm& form);

// Moves values between the settings (one text per key in table order) and a form's fields.
std::vector<std::string> formValues(const EditorForm& form, const std::vector<std::string>& settings);
void storeFormValues(const EditorForm& form, const std::vector<std::string>& values,
                     std::vector<std::string>& settings);

}  // namespace rv
