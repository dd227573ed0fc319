// makesample DIR: writes a small sample game directory (a ten-sector universe with two human
// players and two race players, empty ship, planet, port and corporation files, and a
// RAVUVADU.INI with the editor's default values) to try the programs on.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostfiles/messagerecord.h"
#include "hostfiles/userrecord.h"
#include "settings/settingstable.h"

namespace {

namespace fs = std::filesystem;

// Replaces the whole file. The stream's state after the write covers a failed opening too, since
// writing to a stream that did not open leaves it failed.
bool writeRecords(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Sets only the fields listed; the others keep what a new UserRecord holds.
rv::UserRecord player(const char* realName, const char* alias, std::int16_t lastOnDay, std::int16_t sector) {
    rv::UserRecord u;
    u.setRealName(realName);
    u.setAlias(alias);
    u.setLastOnDay(lastOnDay);
    u.setTurnsLeft(0);
    u.setSectorNumber(sector);
    u.setCredits(5000.0);
    u.setInUse(1);
    return u;
}

}  // namespace

int main(int argc, char** argv) {
    // Inside this branch an argument count of 2 can only mean --help, hence exit code 0; a wrong
    // number of arguments gives 2.
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::puts("usage: makesample DIR   (writes a sample game directory into DIR)");
        return argc == 2 ? 0 : 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    // The error code overload does not throw. If the directory cannot be made, the first write
    // below fails and reports it.
    fs::create_directories(dir, ec);

    const std::int16_t today = 10000;
    rv::ConfigRecord config;
    config.setStartDay(9990);
    config.setCurrentDay(today);
    config.setSectorCount(10);
    // Counts players 1 to 4; the blank record 0 in front of them is not included.
    config.setUserCount(4);
    config.setGameTurnsPerDay(250);
    config.setMaxPlanetsPerSector(5);
    config.setMaxCorpMembers(5);
    config.setSpecialSector1(1);
    config.setSpecialSector2(2);
    config.setSpecialSector3(3);
    config.setDeathDelayDays(2);

    // A record's position is the player's number, so the blank first entry has to stay for
    // "Starhawk" to be player 1.
    std::vector<rv::UserRecord> users = {
        rv::UserRecord{},
        player("Jane Trader", "Starhawk", today, 4),
        player("Tor Vedrash", "VELKARI1", today, 7),
        player("Ilsa Morn", "VELKARI2", today + 2, 0),  // serving a death delay
        player("Sam Miner", "Dust Devil", today - 1, 9),
    };
    std::vector<std::uint8_t> userBytes;
    for (const auto& u : users) userBytes.insert(userBytes.end(), u.bytes.begin(), u.bytes.end());

    // Size is in bytes per record and count includes record 0: the ten sectors need 11 records of
    // 128 bytes, 1408 in all.
    struct Empty { const char* name; std::size_t size; std::size_t count; };
    const Empty empties[] = {{"TWSHIP.DAT", 156, 1}, {"TWPLAN.DAT", 172, 1}, {"TWSECT.DAT", 128, 11},
                             {"TWPORT.DAT", 120, 1}, {"TWCORP.DAT", 110, 51}};
    // The && chain stops at the first failure, and the steps below keep it, so no further file is
    // tried after one has failed.
    bool ok = writeRecords(dir / "TWCFIG.DAT", {config.bytes.begin(), config.bytes.end()}) &&
              writeRecords(dir / "TWUSER.DAT", userBytes);
    for (const Empty& e : empties) ok = ok && writeRecords(dir / e.name, std::vector<std::uint8_t>(e.size * e.count, 0));
    ok = ok && rv::writeSettingsFile((dir / "RAVUVADU.INI").string(), rv::editorDefaultValues());
    if (!ok) {
        std::fprintf(stderr, "makesample: could not write the sample into %s\n", dir.c_str());
        return 1;
    }
    std::printf("Sample game directory written to %s\n", dir.c_str());
    return 0;
}
