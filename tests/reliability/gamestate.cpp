#include "gamestate.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace rv::test {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace

const std::vector<GameFileShape>& gameFileShapes() {
    static const std::vector<GameFileShape> shapes{
        {"TWCFIG.DAT", 354, false}, {"TWUSER.DAT", 1426, false}, {"TWSHIP.DAT", 156, false},
        {"TWPLAN.DAT", 172, false}, {"TWSECT.DAT", 128, false},  {"TWPORT.DAT", 120, false},
        {"TWCORP.DAT", 110, false}, {"TWSMF.DAT", 186, true},    {"TWOPENG.DAT", 182, true},
    };
    return shapes;
}

DirectoryState readDirectoryState(const fs::path& dir) {
    DirectoryState state;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        state[upper(entry.path().filename().string())] = {std::istreambuf_iterator<char>(in), {}};
    }
    return state;
}

DirectoryState withoutRunLog(DirectoryState state) {
    state.erase("RAVUVADU.LOG");
    return state;
}

std::string differences(const DirectoryState& before, const DirectoryState& after) {
    std::string found;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            found += name + " is gone\n";
        else if (now->second != bytes)
            found += name + " differs (" + std::to_string(bytes.size()) + " bytes, now " +
                     std::to_string(now->second.size()) + ")\n";
    }
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) found += name + " is new (" + std::to_string(bytes.size()) + " bytes)\n";
    return found;
}

void prepareSettings(const fs::path& dir, int turnsPerDay, int racePlayers) {
    std::ifstream in(dir / "RAVUVADU.INI", std::ios::binary);
    std::stringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PathToTW=", 0) == 0) line = "PathToTW=\r";
        if (line.rfind("TurnsPerDay=", 0) == 0) line = "TurnsPerDay=" + std::to_string(turnsPerDay) + "\r";
        if (line.rfind("AllowAllToPlay=", 0) == 0) line = "AllowAllToPlay=" + std::to_string(racePlayers) + "\r";
        out << line << "\n";
    }
    in.close();
    std::ofstream(dir / "RAVUVADU.INI", std::ios::binary) << out.str();
}

}  // namespace rv::test
