// VELKCFG: the full-screen editor of RAVUVADU.INI.
#include <cstdio>
#include <exception>

#include "editorscreen.h"
#include "frame/program.h"
#include "kit/screen.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

const rv::ProgramInfo kInfo{
    "VELKCFG",
    "edits the settings file RAVUVADU.INI of THE RAVUVADU in full-screen forms",
    "RAVUVADU.INI in the current directory: read at start, written on \"Save Settings & Exit\"\n"
    "RAVUVADU.000 .. RAVUVADU.999: the file as it was before each save",
    "0    normal end\n"
    "1    no terminal, or a terminal smaller than 80 by 25",
    false,
};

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
    if (rv::answerHelpOrVersion(kInfo, argc, argv)) return 0;
    // The switches K and NOIDLE, and anything else on the command line, change nothing here.
    return rv::runProgram([] {
        if (!startOrExplain()) return 1;
        try {
            rv::drawDesktop();
            rv::EditorSettings settings = rv::loadSettingsShown();
            rv::runMainLoop(settings);
            rv::endScreen();
        } catch (const std::exception& e) {
            rv::endScreen();
            std::printf("VELKCFG stopped: %s\n", e.what());
            std::fflush(stdout);
            return 1;
        }
        return 0;
    });
}
