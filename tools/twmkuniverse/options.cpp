#include "options.h"

#include <cstdint>
#include <string>

namespace rv {

const char* const kMkuniverseHelp =
    "Usage: twmkuniverse DIR [options]\n"
    "Writes a plausible TradeWars 2002 game into DIR (created when missing) to try the\n"
    "programs on: TWCFIG.DAT, TWUSER.DAT, TWSHIP.DAT, TWPLAN.DAT, TWSECT.DAT, TWPORT.DAT,\n"
    "TWCORP.DAT, TWSMF.DAT (its placeholder record 0), an empty TWOPENG.DAT, and a\n"
    "RAVUVADU.INI with the editor's default values whose PathToTW names DIR (left empty,\n"
    "the current directory, when DIR's full name is longer than its 79 characters). The\n"
    "same options give the same bytes.\n"
    "\n"
    "The universe has FedSpace in sectors 1 to 10 and its three special sectors; 1 to 6 warps\n"
    "in every sector, mostly two-way, some one-way, some dead ends, every sector reachable\n"
    "from sector 1; named ports; nebulae named from the installer's table, one crossing a\n"
    "major space lane, two holding one planet each, several free of planets; human players\n"
    "with their ships, planets, sector fighters and mines, and a few limpet mines on ships.\n"
    "Each file keeps some emptied records among those in use, as a game that has run a while.\n"
    "\n"
    "Options (N a whole number; --name N or --name=N):\n"
    "  --sectors N   sectors in the universe, 100 to 5000 (default 1000)\n"
    "  --seed N      seed of every random choice, a number of up to 18 digits (default 1)\n"
    "  --players N   human players, 1 to 1000 (default 20)\n"
    "  --ships N     human ships, one per player and the rest parked spares, from the number\n"
    "                of players to 2000 (default: the players and a fifth more)\n"
    "  --planets N   human planets, 0 to 3000 (default 40), as many as there is room for at\n"
    "                most 5 a sector outside FedSpace; records left over are free\n"
    "  --corps N     corporations, 0 to 50 and at most one per player (default 5)\n"
    "  --free N      free records (not in use) in each of the player, ship and planet files,\n"
    "                0 to 1000 (default 20); the corporation file always holds 50 records, so\n"
    "                50 less the corporations are free. The race's installation needs 3 free\n"
    "                planets, 6 free ships, 1 free corporation and AllowAllToPlay free players.\n"
    "  --force       writes over the game files and RAVUVADU.INI already in DIR, and removes\n"
    "                what an earlier installation of the race left there (RAVUVADU.DAT,\n"
    "                RAVUVADU.UI, FEDSPACE.DAT, 0&9PORTS.DAT, MAXHOPS.DAT)\n"
    "  --help        shows this text\n"
    "  --version     shows the version\n"
    "\n"
    "Exit codes:\n"
    "  0  the game was written\n"
    "  1  DIR already holds game files or RAVUVADU.INI (without --force), or a file could not\n"
    "     be written\n"
    "  2  wrong use (the usage is written to standard error)\n";

namespace {

// A whole number of at most `digits` digits; false for anything else.
bool readNumber(const std::string& text, std::size_t digits, std::uint64_t& value) {
    if (text.empty() || text.size() > digits || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoull(text);
    return true;
}

struct NumberOption {
    const char* name;
    std::uint64_t low;
    std::uint64_t high;
};

constexpr NumberOption kNumberOptions[] = {
    {"--sectors", static_cast<std::uint64_t>(kMinUniverseSectors), static_cast<std::uint64_t>(kMaxUniverseSectors)},
    {"--seed", 0, 999999999999999999ULL},
    {"--players", 1, 1000},
    {"--ships", 1, 2000},
    {"--planets", 0, 3000},
    {"--corps", 0, 50},
    {"--free", 0, 1000},
};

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

const NumberOption* numberOption(const std::string& name) {
    for (const NumberOption& o : kNumberOptions)
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool shipsGiven = false;
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") c.help = true;
        else if (a == "--version") c.version = true;
        else if (a == "--force") c.force = true;
        else if (a.rfind("--", 0) == 0) {
            const std::size_t equals = a.find('=');
            const std::string name = a.substr(0, equals);
            const NumberOption* option = numberOption(name);
            if (option == nullptr) {
                c.error = "unknown option " + a;
                break;
            }
            std::string text;
            if (equals != std::string::npos) text = a.substr(equals + 1);
            else if (i + 1 < args.size()) text = args[++i];
            else {
                c.error = name + " needs a number";
                break;
            }
            std::uint64_t v = 0;
            if (!readNumber(text, 18, v) || v < option->low || v > option->high) {
                c.error = name + " takes a whole number from " + std::to_string(option->low) + " to " +
                          std::to_string(option->high) + ", not " + text;
                break;
            }
            store(c, name, v);
            shipsGiven = shipsGiven || name == "--ships";
        } else if (c.directory.empty()) {
            c.directory = a;
        } else {
            c.error = "only one directory may be given";
        }
    }
    if (c.help || c.version || !c.error.empty()) return c;
    UniverseOptions& u = c.universe;
    if (!shipsGiven) u.ships = std::min(2000, u.players + u.players / 5);
    if (c.directory.empty()) c.error = "the directory to write into is missing";
    else if (u.ships < u.players) c.error = "every player needs a ship: --ships must be at least --players";
    else if (u.corps > u.players) c.error = "every corporation needs a player as its chief: --corps must be at most --players";
    return c;
}

}  // namespace rv
