// The form loop: draw, read a key, let the hook and then the form act on it.
#include "kit/formrunner.h"

#include <algorithm>

#include "frame/text.h"
#include "kit/message.h"
#include "kit/palette.h"
#include "kit/windows.h"

namespace rv {

namespace {

// Alternates between drawing the fields and reading a key until the form answers Finished or
// Escaped. The hook and the form both work on the caller's FormState, and a key the hook takes
// doesn't reach the form. The range message opens at this row and, being three rows high, covers
// rows 22 to 24.
constexpr int kRangeMessageRow = 22;

void drawFields(const FormState& s) {
    for (std::size_t i = 0; i < s.form.fields.size(); ++i) {
        const FormField& f = s.form.fields[i];
        const bool current = static_cast<int>(i) == s.current;
        std::string shown = current ? s.entry : s.values[i];
        shown.resize(static_cast<std::size_t>(std::max(0, f.width)), ' ');
        writeAt(f.column, f.row, shown, current ? kActiveField : kField);
    }
    if (!s.form.fields.empty()) {
        const FormField& f = s.form.fields[static_cast<std::size_t>(s.current)];
        // Comes after the writes, which move the window's cursor. When an entry fills a field of
        // width 5 its cursor is 5, and the minimum holds it on the last cell, column + 4.
        placeCursor(f.column + std::min(s.cursor, std::max(0, f.width - 1)), f.row);
    }
}

}  // namespace

FormAction runForm(FormState& state, const FormKeyHook& hook) {
    const bool cursor = cursorShown();
    showCursor();
    FormAction action = FormAction::Stay;
    while (action != FormAction::Finished && action != FormAction::Escaped) {
        drawFields(state);
        const int key = readKey();
        // The action keeps its earlier value, which can't be an ending one here, so the loop goes
        // on to redraw.
        if (hook && hook(state, key)) continue;
        action = handleFormKey(state, key);
        if (action == FormAction::Refused) refusalBeep();
        if (action == FormAction::OutOfRange)
            showMessageUntilKey(" " + rangeMessage(state.form.fields[static_cast<std::size_t>(state.current)]) + " ",
                                kRangeMessageRow);
    }
    drawFields(state);
    if (!cursor) hideCursor();
    return action;
}

}  // namespace rv
