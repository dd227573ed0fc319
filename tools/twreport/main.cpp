// twreport DIR: what the race holds in the game in DIR and what it has done, read from the
// game files alone, which are opened read-only.
#include <cstdio>
#include <string>

#include "frame/console.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "frame/program.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/session.h"
#include "racereport.h"
#include "settings/settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: twreport DIR\n"
    "Reports what THE RAVUVADU hold in the TradeWars 2002 game in DIR and what they\n"
    "have done, from the game files alone (opened read-only; nothing is written): the\n"
    "race's players (aliases holding VELKARI: turns left, their ships' kills, deaths,\n"
    "sector, ship), its territory (the sectors of the Morvath Drift and the home\n"
    "sector), its planets with their citadel levels, its sector fighters and mines,\n"
    "the ships carrying its limpet mines, the messages to human players from the race\n"
    "(sent by a race player or as one of the engine's notices, senders 0, -2 and -3)\n"
    "and the journal entries. Without the race it says that the race is not\n"
    "installed.\n"
    "Exit codes:\n"
    "  0  the report was written (also when the race is not installed)\n"
    "  1  a game file is missing or cannot be read (the error is written to standard\n"
    "     error)\n"
    "  2  wrong use (the usage is written to standard error)\n";

// The optional files: a game may not have written its message file or journal yet.
bool gameFileExists(const rv::GameSession& game, const char* name) {
    return !rv::findNameIgnoringCase(game.directory, name).empty();
}

int report(const std::string& directory) {
    rv::GameSession game;
    game.mode = rv::OpenMode::ReadOnly;
    rv::Settings settings;
    settings.PathToTW = directory;
    if (!rv::OpenConfig(game, settings)) return 1;
    for (rv::GameFile f : {rv::GameFile::User, rv::GameFile::Ship, rv::GameFile::Planet, rv::GameFile::Corp,
                           rv::GameFile::Sector})
        rv::openGameFile(game, f);
    const bool messages = gameFileExists(game, "TWSMF.DAT");
    const bool journal = gameFileExists(game, "TWOPENG.DAT");
    if (messages) rv::openGameFile(game, rv::GameFile::Message);
    if (journal) rv::openGameFile(game, rv::GameFile::Journal);
    const rv::RaceReport r = rv::gatherRaceReport(game, messages, journal);
    rv::CloseHostFiles(game);
    for (const std::string& line : rv::raceReportLines(r, directory)) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answer = rv::answerToolCommandLine("twreport", kUsage, argc, argv)) return *answer;
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The file layer's reports of a failed read go to standard error, in plain text.
    rv::setConsoleTarget({stderr, false});
    const int code = rv::runProgram([&] { return report(argv[1]); });
    return code == 0 ? 0 : 1;
}
