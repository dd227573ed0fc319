// twreport [--html FILE] [--ansi FILE] [--ascii FILE] DIR: what the race holds in the game in
// DIR and what it has done, read from the game files alone, which are opened read-only; as a
// listing, or as a web page and a BBS bulletin.
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "bulletin.h"
#include "frame/console.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "frame/portable.h"
#include "frame/program.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/session.h"
#include "htmlpage.h"
#include "racepicture.h"
#include "racereport.h"
#include "settings/settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: twreport [--html FILE] [--ansi FILE] [--ascii FILE] DIR\n"
    "Reports what THE RAVUVADU hold in the TradeWars 2002 game in DIR and what they\n"
    "have done, from the game files alone (opened read-only; nothing is written): the\n"
    "race's players (aliases holding VELKARI: turns left, their ships' kills, deaths,\n"
    "sector, ship), its territory (the sectors of the Morvath Drift and the home\n"
    "sector), its planets with their citadel levels, its sector fighters and mines,\n"
    "the ships carrying its limpet mines, the messages to human players from the race\n"
    "(sent by a race player or as one of the engine's notices, senders 0, -2 and -3)\n"
    "and the journal entries. Without the race it says that the race is not\n"
    "installed.\n"
    "  --html FILE   writes the report as one web page that needs nothing else: a map\n"
    "                of the territory and the sectors one warp from it, the race's\n"
    "                deeds by game day from the journal and the messages, and the\n"
    "                tables; the space lanes (FEDSPACE.DAT) and the territory at\n"
    "                installation (RAVUVADU.UI) come from the current directory\n"
    "  --ansi FILE   writes it as a BBS bulletin in colour: at most 24 rows of 79\n"
    "                columns, code page 437, CR LF line ends\n"
    "  --ascii FILE  the same bulletin without colour\n"
    "With any of these only the files are written; the listing is not shown.\n"
    "Exit codes:\n"
    "  0  the report was written (also when the race is not installed)\n"
    "  1  a game file is missing or cannot be read, or a file cannot be written\n"
    "     (the error is written to standard error)\n"
    "  2  wrong use (the usage is written to standard error)\n";

struct Outputs {
    std::string html, ansi, ascii;
    bool any() const { return !html.empty() || !ansi.empty() || !ascii.empty(); }
};

// Takes the output options and their files out of the arguments; false on one without a file
// or given twice.
bool takeOutputs(std::vector<std::string>& args, Outputs& out) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string* target = args[i] == "--html" ? &out.html : args[i] == "--ansi" ? &out.ansi
                            : args[i] == "--ascii" ? &out.ascii : nullptr;
        if (target == nullptr) {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty() || !target->empty()) return false;
        *target = args[++i];
    }
    args = rest;
    return true;
}

// The optional files: a game may not have written its message file or journal yet.
bool gameFileExists(const rv::GameSession& game, const char* name) {
    return !rv::findNameIgnoringCase(game.storage, game.directory, name).empty();
}

// Written whole under a name of its own, then renamed over FILE: a web server or a BBS that
// shows the file while the report runs shows the last one or the new one, never a part.
bool writeOutput(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".tmp";
    std::FILE* f = rv::openStreamNative(partial.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    ok = ok && rv::replaceName(partial.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "twreport: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        if (f != nullptr) rv::deleteName(partial.c_str());
    }
    return ok;
}

int report(const std::string& directory, const Outputs& outputs) {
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
    if (!outputs.any()) {
        rv::CloseHostFiles(game);
        for (const std::string& line : rv::raceReportLines(r, directory)) std::printf("%s\n", line.c_str());
        return 0;
    }
    const rv::RacePicture picture = rv::gatherRacePicture(game, r);
    rv::CloseHostFiles(game);
    bool ok = true;
    if (!outputs.html.empty()) ok = writeOutput(outputs.html, rv::racePage(r, picture)) && ok;
    if (!outputs.ansi.empty()) ok = writeOutput(outputs.ansi, rv::raceBulletin(r, picture, rv::BulletinColour::Ansi)) && ok;
    if (!outputs.ascii.empty()) ok = writeOutput(outputs.ascii, rv::raceBulletin(r, picture, rv::BulletinColour::None)) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    Outputs outputs;
    if (!takeOutputs(args, outputs)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<char*> rest{argv[0]};
    for (std::string& a : args) rest.push_back(a.data());
    const int restCount = static_cast<int>(rest.size());
    if (const auto answer = rv::answerToolCommandLine("twreport", kUsage, restCount, rest.data())) return *answer;
    if (restCount != 2 || rest[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The file layer's reports of a failed read go to standard error, in plain text.
    rv::setConsoleTarget({stderr, false});
    const std::string directory = rest[1];
    const int code = rv::runProgram([&] { return report(directory, outputs); });
    return code == 0 ? 0 : 1;
}
