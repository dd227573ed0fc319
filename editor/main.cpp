// VELKCFG: the full-screen editor of RAVUVADU.INI, and its check without the screen.
#include <cstdio>
#include <exception>

#include "settings/settingscheck.h"
#include "editorscreen.h"
#include "frame/portable.h"
#include "frame/program.h"
#include "kit/screen.h"

namespace {

// Starts the settings editor on a full-screen terminal, or checks the settings file and returns
// without touching the screen. The arguments are settled first, so an answer or the check ends the
// program before a terminal is needed. Otherwise the screen is started, the settings are loaded
// into one value that the main loop works on, and the screen is ended before the run returns.
constexpr int kColumns = 80;
constexpr int kRows = 25;

// The text repeats 80 by 25 and the exit codes in words, so it has to change together with
// kColumns, kRows and the values main returns.
const rv::ProgramInfo kInfo{
    "VELKCFG",
    "Edits the settings file RAVUVADU.INI of THE RAVUVADU in full-screen forms;\n"
    "saving keeps the file's comments and the lines it does not know, in place.\n"
    "With --check it reads the file without the editor and lists what the batch\n"
    "programs would read wrongly: unknown keys and sections, missing keys, values out\n"
    "of range, day lists that are no weekdays, a PathToTW without TWCFIG.DAT and a\n"
    "TurnsPerDay too low for the race's ships to roam. Run it after editing by hand.",
    "RAVUVADU.INI in the current directory: read at start (and by --check), written\n"
    "on \"Save Settings & Exit\"\n"
    "RAVUVADU.000 .. RAVUVADU.999: the file as it was before each save",
    "0    normal end; with --check, nothing found\n"
    "1    no terminal, or a terminal smaller than 80 by 25; with --check, something\n"
    "     was found (each finding is a line on standard output)",
    false,
    {.check = true},
};

// True when the screen is running; on false the reason has been printed and the caller returns 1
// without calling endScreen.
bool startOrExplain() {
    switch (rv::startScreen(kColumns, kRows)) {
    case rv::ScreenStart::Started: return true;
    case rv::ScreenStart::TooSmall: {
        const rv::ScreenSize size = rv::terminalSize();
        std::printf("VELKCFG needs a terminal of at least %d columns by %d rows; this one has %d by %d.\n",
                    kColumns, kRows, size.columns, size.rows);
        break;
    }
    case rv::ScreenStart::NoTerminal:
        std::printf("VELKCFG needs a terminal: standard input and output must both be one, of a type TERM names.\n");
        break;
    }
    std::fflush(stdout);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    const rv::RunOptions options = rv::readProgramOptions(kInfo, argc, argv);
    if (const auto answer = rv::answerWithoutRunning(kInfo, options)) return *answer;
    if (options.check) {
        rv::Storage storage;
        // True from the check means nothing was found, hence exit code 0.
        return rv::printSettingsCheck(storage, "") ? 0 : 1;
    }
    // The switches K and NOIDLE, and any argument that does not begin with "-", change nothing here.
    return rv::runProgram([] {
        if (!startOrExplain()) return 1;
        try {
            rv::drawDesktop();
            rv::EditorSettings settings = rv::loadSettingsShown();
            rv::runMainLoop(settings);
            rv::endScreen();
        } catch (const std::exception& e) {
            // The screen is ended before the message is printed, so that the text lands on the
            // ordinary terminal and not on the editor's display.
            rv::endScreen();
            std::printf("VELKCFG stopped: %s\n", e.what());
            std::fflush(stdout);
            return 1;
        }
        return 0;
    });
}
