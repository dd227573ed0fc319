// Typing, moving and storing in an input form, kept apart from any screen.
#include "kit/formmodel.h"

#include <optional>

#include "frame/cp437.h"
#include "kit/keys.h"

namespace rv {

namespace {

// Edits one field at a time in a working copy: loadEntry copies the stored text, cut to the
// field's width, keys change that copy, and storeCurrent writes it back when the field is left or
// the form finished. startForm sets up the state that handleFormKey then changes key by key. Two
// flags carry over between keys: fresh makes the next character replace the entry, and edited
// decides whether the entry or the stored value counts.
std::size_t widthOf(const FormField& f) { return f.width > 0 ? static_cast<std::size_t>(f.width) : 0; }

// The number an entry holds: an optional minus sign, then digits; an empty entry is 0.
std::optional<std::int64_t> entryNumber(const std::string& entry) {
    std::size_t i = 0;
    bool negative = false;
    if (i < entry.size() && entry[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t n = 0;
    for (; i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        n = n * 10 + (entry[i] - '0');
        // This limit lies above any 32-bit range, so n can't overflow however long the entry is.
        if (n > 9999999999LL) return std::nullopt;
    }
    return negative ? -n : n;
}

const FormField& currentField(const FormState& s) { return s.form.fields[static_cast<std::size_t>(s.current)]; }

void loadEntry(FormState& s) {
    const FormField& f = currentField(s);
    // The part beyond the width stays in the stored value as long as the entry isn't edited.
    s.entry = s.values[static_cast<std::size_t>(s.current)].substr(0, widthOf(f));
    s.cursor = 0;
    s.fresh = true;
    s.edited = false;
}

// A number is checked even when untouched and stored in plain form: 007 becomes 7, and an empty
// entry becomes 0 if the range allows it. On false the stored value is unchanged.
bool storeCurrent(FormState& s) {
    const FormField& f = currentField(s);
    std::string& stored = s.values[static_cast<std::size_t>(s.current)];
    if (isNumberField(f)) {
        std::optional<std::int64_t> n = entryNumber(currentText(s));
        if (!n || *n < f.minimum || *n > f.maximum) return false;
        stored = std::to_string(*n);
    } else if (s.edited) {
        stored = s.entry;
    }
    return true;
}

// Stores before moving, so a number out of range holds the user in the field with entry and cursor
// as they were. A target outside the form stores and reloads the same field.
FormAction moveTo(FormState& s, int target) {
    if (!storeCurrent(s)) return FormAction::OutOfRange;
    if (target >= 0 && static_cast<std::size_t>(target) < s.form.fields.size()) s.current = target;
    loadEntry(s);
    return FormAction::Stay;
}

bool acceptsCharacter(const FormState& s, char c) {
    const FormField& f = currentField(s);
    if (!isNumberField(f)) return true;
    if (c >= '0' && c <= '9') return true;
    // A minus sign leads a signed number, once.
    bool atStart = s.fresh || s.cursor == 0;
    // The sign of a fresh entry doesn't count, since the typed minus will replace that entry.
    bool hasSign = !s.fresh && !s.entry.empty() && s.entry[0] == '-';
    return c == '-' && f.kind == FieldKind::LongInt && atStart && !hasSign;
}

FormAction typeCharacter(FormState& s, char c) {
    const FormField& f = currentField(s);
    // Checked before a fresh entry is cleared, so a letter typed in a number field doesn't wipe
    // the number.
    if (!acceptsCharacter(s, c)) return FormAction::Refused;
    if (f.kind == FieldKind::Text && f.upperCase) c = upperCaseChar(c);
    if (s.fresh) {
        s.entry.clear();
        s.cursor = 0;
    }
    if (s.entry.size() >= widthOf(f)) return FormAction::Refused;
    s.entry.insert(static_cast<std::size_t>(s.cursor), 1, c);
    ++s.cursor;
    s.fresh = false;
    s.edited = true;
    return FormAction::Stay;
}

}  // namespace

void linkInOrder(Form& form) {
    const int n = static_cast<int>(form.fields.size());
    for (int i = 0; i < n; ++i) {
        FormField& f = form.fields[static_cast<std::size_t>(i)];
        // Adding n keeps the remainder from going negative: of 3 fields, field 0 leads up to (0 +
        // 3 - 1) % 3 = 2.
        f.up = f.before = (i + n - 1) % n;
        f.down = f.after = (i + 1) % n;
    }
}

FormState startForm(const Form& form, std::vector<std::string> values) {
    FormState s;
    s.form = form;
    s.values = std::move(values);
    // Gives each field exactly one value, which the indexing by field relies on: missing ones are
    // empty, surplus ones dropped.
    s.values.resize(form.fields.size());
    if (!form.fields.empty()) loadEntry(s);
    return s;
}

FormAction handleFormKey(FormState& s, int key) {
    // With no field to edit, any key but Esc finishes the form; the code below needs a current
    // field.
    if (s.form.fields.empty()) return key == kKeyEsc ? FormAction::Escaped : FormAction::Finished;
    const FormField& f = currentField(s);
    const int size = static_cast<int>(s.entry.size());
    switch (key) {
    case kKeyUp: return moveTo(s, f.up);
    case kKeyDown: return moveTo(s, f.down);
    case kKeyTab:
    case kKeyEnter: return moveTo(s, f.after);
    case kKeyShiftTab: return moveTo(s, f.before);
    case kKeyF10:
        // Only the current field is still open here; the others were stored as they were left.
        if (!storeCurrent(s)) return FormAction::OutOfRange;
        return FormAction::Finished;
    case kKeyEsc: return FormAction::Escaped;
    case kKeyLeft:
        if (s.cursor == 0) return FormAction::Refused;
        --s.cursor;
        s.fresh = false;
        return FormAction::Stay;
    case kKeyRight:
        if (s.cursor >= size) return FormAction::Refused;
        ++s.cursor;
        s.fresh = false;
        return FormAction::Stay;
    case kKeyHome:
        s.cursor = 0;
        s.fresh = false;
        return FormAction::Stay;
    case kKeyEnd:
        s.cursor = size;
        s.fresh = false;
        return FormAction::Stay;
    case kKeyBackspace:
        if (s.cursor == 0) return FormAction::Refused;
        // Steps back first, so with the cursor at 2 in ABC the B goes and the cursor stands at 1.
        s.entry.erase(static_cast<std::size_t>(--s.cursor), 1);
        s.fresh = false;
        s.edited = true;
        return FormAction::Stay;
    case kKeyDelete:
        if (s.cursor >= size) return FormAction::Refused;
        s.entry.erase(static_cast<std::size_t>(s.cursor), 1);
        s.fresh = false;
        s.edited = true;
        return FormAction::Stay;
    default: break;
    }
    if (isCharacterKey(key)) return typeCharacter(s, static_cast<char>(key));
    return FormAction::Refused;
}

void setEntry(FormState& s, const std::string& text) {
    if (s.form.fields.empty()) return;
    s.entry = text.substr(0, widthOf(currentField(s)));
    s.cursor = 0;
    // Fresh and edited together: the text is stored if the user moves on, but the first character
    // typed replaces it.
    s.fresh = true;
    s.edited = true;
}

std::string currentText(const FormState& s) {
    if (s.form.fields.empty()) return {};
    // storeCurrent checks numbers through this, so an untouched 12345 in a field 3 wide counts as
    // 12345, not 123.
    return s.edited ? s.entry : s.values[static_cast<std::size_t>(s.current)];
}

bool isNumberField(const FormField& field) { return field.kind != FieldKind::Text; }

std::string rangeMessage(const FormField& field) {
    return "Error: Value must be in the range " + std::to_string(field.minimum) + " to " +
           std::to_string(field.maximum) + " - Press Any Key";
}

}  // namespace rv
