// VELKCFG's screens: the desktop, the note and the menu, the forms, loading and saving.
#pragma once
#include "core/settingsstore.h"

namespace rv {

void drawDesktop();
// The settings from RAVUVADU.INI, or the defaults after the message that says so.
EditorSettings loadSettingsShown();
// Runs the menu until an exit is chosen; saves when that is asked for.
void runMainLoop(EditorSettings& settings);

}  // namespace rv
