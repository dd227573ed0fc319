/*
 * Turns the arguments into a CommandLine, or into a message saying what is wrong with them. Each
 * argument is a switch, a number option looked up in a table of ranges, or the directory. Rules
 * that tie options to one another are checked only after the last argument, so the order in which
 * options are given does not matter. The caller must look at help, version and error before using
 * the other fields.
 */
#include "options.h"

#include <cstdint>
#include <string>

namespace rv {

// Goes to standard output for --help and to standard error after wrong use. The ranges written
// here are also held in kNumberOptions, and the two have to be changed together.
const char* const kMkuniverseHelp =
    "Usage: twmkuniverse DIR [options]\n"
    "Writes a plausible TradeWars 2002 game into DIR (created when missing) to try\n"
    "the programs on: TWCFIG.DAT, TWUSER.DAT, TWSHIP.DAT, TWPLAN.DAT, TWSECT.DAT,\n"
    "TWPORT.DAT, TWCORP.DAT, TWSMF.DAT (its placeholder record 0), an empty\n"
    "TWOPENG.DAT, and a RAVUVADU.INI with the editor's default values whose PathToTW\n"
    "names DIR (left empty, the current directory, when DIR's full name is longer\n"
    "than its 79 characters). The same options give the same bytes.\n"
    "\n"
    "The universe has FedSpace in sectors 1 to 10 and its three special sectors; 1 to\n"
    "6 warps in every sector, mostly two-way, some one-way, some dead ends, every\n"
    "sector reachable from sector 1; named ports; nebulae named from the installer's\n"
    "table, one crossing a major space lane, two holding one planet each, several\n"
    "free of planets; human players with their ships, planets, sector fighters and\n"
    "mines, and a few limpet mines on ships. Each file keeps some emptied records\n"
    "among those in use, as a game that has run a while.\n"
    "\n"
    "Options (N a whole number; --name N or --name=N):\n"
    "  --sectors N   sectors in the universe, 100 to 5000 (default 1000)\n"
    "  --seed N      seed of every random choice, a number of up to 18 digits\n"
    "                (default 1)\n"
    "  --players N   human players, 1 to 1000 (default 20)\n"
    "  --ships N     human ships, one per player and the rest parked spares, from the\n"
    "                number of players to 2000 (default: the players and a fifth\n"
    "                more)\n"
    "  --planets N   human planets, 0 to 3000 (default 40), as many as there is room\n"
    "                for at most 5 a sector outside FedSpace; records left over are\n"
    "                free\n"
    "  --corps N     corporations, 0 to 50 and at most one per player (default 5)\n"
    "  --free N      free records (not in use) in each of the player, ship and planet\n"
    "                files, 0 to 1000 (default 20); the corporation file always holds\n"
    "                50 records, so 50 less the corporations are free. The race's\n"
    "                installation needs 3 free planets, 6 free ships, 1 free\n"
    "                corporation and AllowAllToPlay free players.\n"
    "  --force       writes over the game files and RAVUVADU.INI already in DIR, and\n"
    "                removes what an earlier installation of the race left there\n"
    "                (RAVUVADU.DAT, RAVUVADU.UI, FEDSPACE.DAT, 0&9PORTS.DAT,\n"
    "                MAXHOPS.DAT)\n"
    "  -h, --help    shows this text\n"
    "  --version     shows the version\n"
    "\n"
    "Exit codes:\n"
    "  0  the game was written\n"
    "  1  DIR already holds game files or RAVUVADU.INI (without --force), or a file\n"
    "     could not be written\n"
    "  2  wrong use (the usage is written to standard error)\n";

namespace {

// A whole number of at most `digits` digits; false for anything else.
bool readNumber(const std::string& text, std::size_t digits, std::uint64_t& value) {
    // The length is limited before converting, as stoull throws on a number too large for it; 18
    // digits always fit in 64 bits. Allowing digits only also refuses signs and spaces, which
    // stoull would accept.
    if (text.empty() || text.size() > digits || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoull(text);
    return true;
}

// Both bounds are themselves allowed values.
struct NumberOption {
    const char* name;
    std::uint64_t low;
    std::uint64_t high;
};

// The seed's upper bound is the largest number of 18 digits, matching the digit limit passed to
// readNumber. The bounds for ships and corporations are only the outer ones; parseCommandLine
// compares both with the number of players afterwards.
constexpr NumberOption kNumberOptions[] = {
    {"--sectors", static_cast<std::uint64_t>(kMinUniverseSectors), static_cast<std::uint64_t>(kMaxUniverseSectors)},
    {"--seed", 0, 999999999999999999ULL},
    {"--players", 1, 1000},
    {"--ships", 1, 2000},
    {"--planets", 0, 3000},
    {"--corps", 0, 50},
    {"--free", 0, 1000},
};

// Expects a name found in kNumberOptions and a value already within its range, so the casts to int
// lose nothing. The last branch stands for --free: a new table entry needs a branch of its own
// here, or its value would land in freeRecords.
void store(CommandLine& c, const std::string& name, std::uint64_t v) {
    UniverseOptions& u = c.universe;
    if (name == "--sectors") u.sectors = static_cast<int>(v);
    else if (name == "--seed") u.seed = v;
    else if (name == "--players") u.players = static_cast<int>(v);
    else if (name == "--ships") u.ships = static_cast<int>(v);
    else if (name == "--planets") u.planets = static_cast<int>(v);
    else if (name == "--corps") u.corps = static_cast<int>(v);
    else u.freeRecords = static_cast<int>(v);
}

// The name must match in full; nullptr means there is no such option.
const NumberOption* numberOption(const std::string& name) {
    for (const NumberOption& o : kNumberOptions)
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

// An option given twice keeps its last value, whereas a second directory is an error.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool shipsGiven = false;
    // The loop ends at the first error, so the message names the earliest mistake and later
    // arguments are not looked at.
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        // The switches are compared whole and before the "--" test, so "--force=1" is not taken as
        // the switch and ends as an unknown option.
        if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--version") c.version = true;
        else if (a == "--force") c.force = true;
        else if (a.rfind("--", 0) == 0) {
            // "--seed=7" splits into "--seed" and "7". Without an equals sign find gives npos, and
            // substr then yields the whole argument as the name.
            const std::size_t equals = a.find('=');
            const std::string name = a.substr(0, equals);
            const NumberOption* option = numberOption(name);
            if (option == nullptr) {
                c.error = "unknown option " + a;
                break;
            }
            std::string text;
            // An equals sign with nothing after it gives an empty text, which readNumber refuses.
            // Without one, the next argument is used up as the value whatever it looks like:
            // "--seed --force" complains that --force is not a number.
            if (equals != std::string::npos) text = a.substr(equals + 1);
            else if (i + 1 < args.size()) text = args[++i];
            else {
                c.error = name + " needs a number";
                break;
            }
            std::uint64_t v = 0;
            // The range is tested only after the text has been read, since v holds no value from
            // the command line before that.
            if (!readNumber(text, 18, v) || v < option->low || v > option->high) {
                c.error = name + " takes a whole number from " + std::to_string(option->low) + " to " +
                          std::to_string(option->high) + ", not " + text;
                break;
            }
            store(c, name, v);
            // Remembered separately, because the number of ships alone does not tell whether it
            // was asked for or is still the default.
            shipsGiven = shipsGiven || name == "--ships";
        } else if (c.directory.empty()) {
            c.directory = a;
        } else {
            c.error = "only one directory may be given";
        }
    }
    // Help and version need no directory, so they return before the checks below can report one
    // missing.
    if (c.help || c.version || !c.error.empty()) return c;
    UniverseOptions& u = c.universe;
    // Worked out here because --players may come after other options. 20 players give 20 + 4 = 24
    // ships; with 4 players the fifth rounds down to 0 and each has just one. The limit is the
    // same as the upper bound of --ships.
    if (!shipsGiven) u.ships = std::min(2000, u.players + u.players / 5);
    // Only the first broken rule is reported. A ships number given by hand may be too low, for
    // example --ships 10 with --players 20, and 5 corporations are refused when there are only 3
    // players.
    if (c.directory.empty()) c.error = "the directory to write into is missing";
    else if (u.ships < u.players) c.error = "every player needs a ship: --ships must be at least --players";
    else if (u.corps > u.players) c.error = "every corporation needs a player as its chief: --corps must be at most --players";
    return c;
}

}  // namespace rv
