#include "gamestate.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace rv::test {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::vector<std::uint8_t> recordAt(const std::vector<std::uint8_t>& bytes, std::size_t k, std::size_t size) {
    return {bytes.begin() + static_cast<long>(k * size), bytes.begin() + static_cast<long>((k + 1) * size)};
}

void checkGameFile(const GameFileShape& shape, const DirectoryState& before, const DirectoryState& after,
                   const std::vector<TracedWrite>& writes, std::vector<std::string>& found) {
    const auto old = before.find(shape.name);
    const auto now = after.find(shape.name);
    if (old == before.end()) return;
    const std::string name = shape.name;
    if (now == after.end()) {
        found.push_back(name + " is gone");
        return;
    }
    const std::vector<std::uint8_t>& a = old->second;
    const std::vector<std::uint8_t>& b = now->second;
    const std::size_t size = shape.recordSize;
    if (!shape.appended && b.size() != a.size())
        found.push_back(name + " changed size from " + std::to_string(a.size()) + " to " + std::to_string(b.size()));
    if (shape.appended && (b.size() < a.size() || (b.size() - a.size()) % size != 0))
        found.push_back(name + " changed size from " + std::to_string(a.size()) + " to " + std::to_string(b.size()) +
                        ", not by whole appended records");

    // Every write to a record file is one whole record at a record's place.
    std::map<std::size_t, std::set<std::vector<std::uint8_t>>> written;
    for (const TracedWrite& w : writes) {
        if (w.file != name) continue;
        if (w.offset % static_cast<std::int64_t>(size) != 0 || w.bytes.size() != size) {
            found.push_back(name + ": a write of " + std::to_string(w.bytes.size()) + " bytes at offset " +
                            std::to_string(w.offset) + " is not one whole record");
            continue;
        }
        written[static_cast<std::size_t>(w.offset) / size].insert(w.bytes);
    }
    // The configuration file's record 0 alone is the game's; what follows it is kept as it was.
    const std::size_t records = name == "TWCFIG.DAT" ? std::min<std::size_t>(1, b.size() / size) : b.size() / size;
    for (std::size_t k = 0; k < records; ++k) {
        const std::vector<std::uint8_t> r = recordAt(b, k, size);
        if (k < a.size() / size && r == recordAt(a, k, size)) continue;
        if (written[k].count(r) != 0) continue;
        found.push_back(name + " record " + std::to_string(k) + " holds bytes neither old nor written whole");
    }
    if (name == "TWCFIG.DAT" && b.size() > size && a.size() > size &&
        !std::equal(a.begin() + static_cast<long>(size), a.end(), b.begin() + static_cast<long>(size), b.end()))
        found.push_back("TWCFIG.DAT changed after record 0");
}

// A module text file: lines ended by CR LF, the last one too; `line` checks each.
template <typename LineCheck>
void checkTextFile(const DirectoryState& after, const std::string& name, LineCheck line,
                   std::vector<std::string>& found) {
    const auto it = after.find(name);
    if (it == after.end() || it->second.empty()) return;
    const std::string text(it->second.begin(), it->second.end());
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") {
        found.push_back(name + " ends in half a line");
        return;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (!line(text.substr(at, end - at))) found.push_back(name + " holds the damaged line \"" + text.substr(at, end - at) + "\"");
        at = end + 2;
    }
}

bool isNumberLine(const std::string& l) {
    return !l.empty() && std::all_of(l.begin(), l.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

bool isConvertedSectorLine(const std::string& l) {
    return l.size() >= 4 && std::all_of(l.begin(), l.begin() + 4, [](char c) { return c == ' ' || std::isdigit(static_cast<unsigned char>(c)); });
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

std::vector<std::string> damageFound(const DirectoryState& before, const DirectoryState& after,
                                     const std::vector<TracedWrite>& writes) {
    std::vector<std::string> found;
    for (const GameFileShape& shape : gameFileShapes()) checkGameFile(shape, before, after, writes, found);
    checkTextFile(after, "RAVUVADU.DAT", isNumberLine, found);
    checkTextFile(after, "RAVUVADU.UI", isConvertedSectorLine, found);
    checkTextFile(after, "FEDSPACE.DAT", isNumberLine, found);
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
