// The editor's screens, drawn with the kit over the plain state of editor/core.
#include "editorscreen.h"

#include "core/editorforms.h"
#include "core/editortexts.h"
#include "core/picklists.h"
#include "kit/formrunner.h"
#include "kit/menu.h"
#include "kit/message.h"
#include "kit/picklist.h"
#include "kit/windows.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

constexpr Attr kDesktop = colour(Cyan, Blue);
constexpr Attr kBar = colour(White, Cyan);
constexpr Attr kFrame = colour(LightCyan, Blue);
constexpr Attr kBody = colour(White, Blue);
constexpr Attr kTitle = colour(Yellow, Blue);
constexpr char kShade = '\xB2';

constexpr int kMenuColumn = 28;
constexpr int kMenuRow = 3;
constexpr int kNoteColumn = 8;

int chooseFromList(const PickList& list, DayTags& tags) {
    // The hint opens before the list and is closed after it, under the same test, so that windows
    // are opened and closed in pairs.
    if (!list.hint.empty()) openMessage(list.hint, 11, 5);
    // The tags are handed over only in tag mode; an ordinary list gets null and cannot change
    // them.
    const int chosen = runPickList(list.entries, list.column, list.row, list.title, list.start,
                                   list.tagMode ? &tags : nullptr);
    if (!list.hint.empty()) closeWindow();
    return chosen;
}

void editForm(const EditorForm& form, EditorSettings& settings) {
    openWindow(form.left, form.top, form.right, form.bottom, kFrame, kBody);
    writeTitle(form.title, Border::Top, kTitle);
    writeTitle(kPickListLine, Border::Bottom, kTitle);
    for (const EditorField& field : form.fields) writeAt(form.labelColumn, field.row, field.label, kBody);
    FormState state = startForm(formModel(form), formValues(form, settings));
    FormKeyHook hook;
    // The hook stays empty for a form without lists. It holds the form by reference, which
    // outlives runForm.
    if (form.keyHook)
        hook = [&form](FormState& s, int key) { return pickListHook(form, s, key, chooseFromList); };
    runForm(state, hook);
    // Stored however the form was left, but only in memory; the file changes when the menu's save
    // is chosen.
    storeFormValues(form, state.values, settings);
    closeWindow();
}

int chooseFromMenu(int start) {
    openWindow(5, 17, 75, 22, kFrame, kBody);
    // The frame takes rows 17 and 22, so the note has rows 18 to 21: four lines at most.
    for (std::size_t i = 0; i < kNoteLines.size(); ++i)
        writeAt(kNoteColumn, 18 + static_cast<int>(i), kNoteLines[i], kBody);
    const int choice = runMenu(kMenuTitle, menuEntries(), kMenuColumn, kMenuRow, start);
    closeWindow();
    return choice;
}

void saveSettingsShown(const EditorSettings& settings) {
    openMessage(kWritingMessage);
    // Drawing alone does not reach the terminal; showNow makes the message visible while the file
    // is being written.
    showNow();
    const SaveResult result = saveEditorSettings("", settings);
    closeWindow();
    if (result == SaveResult::CannotCreate) showMessageFor(kCannotCreateMessage, kMessageMs, kErrorMessage);
}

}  // namespace

void drawDesktop() {
    const ScreenSize screen = screenArea();
    // The shade covers the whole screen first, then the bars and the title go over it.
    fillRect(1, 1, screen.columns, screen.rows, kShade, kDesktop);
    fillRect(1, 1, screen.columns, 1, ' ', kBar);
    fillRect(1, screen.rows, screen.columns, screen.rows, ' ', kBar);
    centreAt(1, kProgramTitle, kBar);
    hideCursor();
    setBrightBackgrounds(true);
}

EditorSettings loadSettingsShown() {
    // The defaults come first because a failed load leaves the values untouched.
    EditorSettings settings = editorDefaultValues();
    openMessage(kReadingMessage);
    showNow();
    const bool loaded = loadEditorSettings("", settings);
    closeWindow();
    if (!loaded) showMessageFor(kDefaultsMessage, kMessageMs, kErrorMessage);
    return settings;
}

void runMainLoop(EditorSettings& settings) {
    int start = 1;
    for (;;) {
        const int choice = chooseFromMenu(start);
        // Both exits drop the changes, and must be caught before the choice is used as an index.
        if (choice == kMenuEscaped || choice == kAbortChoice) return;
        if (choice == kSaveChoice) {
            saveSettingsShown(settings);
            return;
        }
        // The menu reopens on the form just edited. Choices count from 1 and forms from 0, so
        // choice 1 opens form 0.
        start = choice;
        editForm(editorForms()[static_cast<std::size_t>(choice - 1)], settings);
    }
}

}  // namespace rv
