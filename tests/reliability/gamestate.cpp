/*
 * Turns a directory into a map from upper-case file name to bytes, so that two states compare
 * regardless of name case or listing order. The run log is dropped from a state by a separate step
 * before comparing. Apart from that, a settings file is rewritten in place, line by line.
 */
#include "gamestate.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "frame/cp437.h"

namespace rv::test {

namespace fs = std::filesystem;

DirectoryState readDirectoryState(const fs::path& dir) {
    DirectoryState state;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Subdirectories are not descended into; a state covers the top level alone.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        state[upperCase(entry.path().filename().string())] = {std::istreambuf_iterator<char>(in), {}};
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
    // The loop above walks only the earlier names, so added files need this second pass.
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) found += name + " is new (" + std::to_string(bytes.size()) + " bytes)\n";
    return found;
}

void prepareSettings(const fs::path& dir, int turnsPerDay, int racePlayers) {
    std::ifstream in(dir / "RAVUVADU.INI", std::ios::binary);
    std::stringstream out;
    for (std::string line; std::getline(in, line);) {
        // getline removes the \n but keeps a CRLF line's \r, so each replacement brings its own; a
        // key the file lacks is not added.
        if (line.rfind("PathToTW=", 0) == 0) line = "PathToTW=\r";
        if (line.rfind("TurnsPerDay=", 0) == 0) line = "TurnsPerDay=" + std::to_string(turnsPerDay) + "\r";
        if (line.rfind("AllowAllToPlay=", 0) == 0) line = "AllowAllToPlay=" + std::to_string(racePlayers) + "\r";
        out << line << "\n";
    }
    // Opening the file for output truncates it, so all lines are gathered in memory first.
    in.close();
    std::ofstream(dir / "RAVUVADU.INI", std::ios::binary) << out.str();
}

}  // namespace rv::test
