/*
 * Builds game records and whole game directories for tests, runs programs in them and reads back
 * what they left. Most record makers fill the bytes from a seed first and then set the named
 * fields, so a program that disturbs or relies on a byte it should not shows up against the noise.
 * A HostFixture goes through hostFiles, which settles the counts, file names and bytes; the
 * directory writer and the memory disk writer both store that one list. Program runs capture
 * output in files, which are read and then removed.
 */
#include "support/fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "hostfiles/recordkinds.h"
#include "hostfiles/shipclass.h"
#include "support/platform.h"

namespace rv::test {

TempDir::TempDir() : path(makeFreshDirectory("rvtest-")) {}

// Uses the overloads that take an error code, since an exception must not leave a destructor. The
// owner's permissions on the directory are added back first, because a test may have taken them
// away and its entries could then not be removed.
TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

// The record counts start at zero and are raised by hostFiles for each list that has records. The
// sector count passed here is likewise replaced once the fixture holds sectors.
ConfigRecord makeConfig(std::int16_t currentDay, std::int16_t startDay, std::uint16_t sectorCount,
                        std::uint16_t deathDelayDays) {
    ConfigRecord c;
    fillRandom(c.bytes, 7);
    c.setCurrentDay(currentDay);
    c.setStartDay(startDay);
    c.setSectorCount(sectorCount);
    c.setUserCount(0);
    c.setShipCount(0);
    c.setPortCount(0);
    c.setPlanetCount(0);
    c.setDeathDelayDays(deathDelayDays);
    return c;
}

UserRecord makePlayer(const std::string& realName, const std::string& alias, std::int16_t lastOnDay,
                      std::int16_t turnsLeft, std::uint32_t seed) {
    UserRecord u;
    // The noise has to come before the setters, in this and the other makers, or it would
    // overwrite the fields just set.
    fillRandom(u.bytes, seed);
    u.setRealName(realName);
    u.setAlias(alias);
    u.setLastOnDay(lastOnDay);
    u.setTurnsLeft(turnsLeft);
    u.setInUse(1);
    return u;
}

SectorRecord makeSector(const std::vector<std::int16_t>& warps, const std::string& nebula, const std::string& beacon,
                        std::int16_t portNumber, std::uint32_t seed) {
    SectorRecord s;
    fillRandom(s.bytes, seed);
    s.setNebula(nebula);
    s.setBeacon(beacon);
    // Slots count from 1 and the vector from 0. Slots beyond the given warps are set to 0, which
    // addWarp takes as free, instead of keeping noise that would read as warps. Entries past
    // kWarpSlots are ignored.
    for (int slot = 1; slot <= kWarpSlots; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        s.setWarp(slot, i < warps.size() ? warps[i] : std::int16_t{0});
    }
    s.setPortNumber(portNumber);
    s.setNavHazard(0);
    // An empty SectorDefences replaces the noise in the fighter and mine fields with its defaults.
    // Tests that want defences call setDefences afterwards.
    setDefences(s, {});
    return s;
}

void setDefences(SectorRecord& s, const SectorDefences& d) {
    s.setFighters(d.fighters);
    s.setFightersOwner(d.fightersOwner);
    s.setArmidMines(d.armidMines);
    s.setLimpetMines(d.limpetMines);
    s.setMinesOwner(d.minesOwner);
    s.setFighterMode(d.fighterMode);
}

// Takes the first slot holding 0: warps 5, 9, 0 put the new one in slot 3. A sector with no free
// slot is left unchanged.
void addWarp(SectorRecord& s, std::int16_t to) {
    for (int slot = 1; slot <= kWarpSlots; ++slot) {
        if (s.warp(slot) == 0) {
            s.setWarp(slot, to);
            return;
        }
    }
}

// Makes count + 1 sectors, so that a sector's number is its index and entry 0 is a filler. Each
// link is laid in both directions: a count of 3 with the link {1, 2} gives four records, sector 1
// leading to 2 and sector 2 to 1. A number outside the list makes at() throw.
std::vector<SectorRecord> makeUniverse(std::size_t count,
                                       const std::vector<std::pair<std::int16_t, std::int16_t>>& links) {
    std::vector<SectorRecord> sectors;
    for (std::size_t k = 0; k <= count; ++k) sectors.push_back(makeSector({}, "", "", 0, static_cast<std::uint32_t>(k + 1)));
    for (const auto& [a, b] : links) {
        addWarp(sectors.at(static_cast<std::size_t>(a)), b);
        addWarp(sectors.at(static_cast<std::size_t>(b)), a);
    }
    return sectors;
}

PortRecord makePort(const std::string& name, bool standing, std::uint32_t seed) {
    PortRecord p;
    fillRandom(p.bytes, seed);
    p.setName(name);
    p.setInUse(standing ? 1 : 0);
    return p;
}

PlanetRecord makePlanet(const std::string& name, const std::string& creatorName, std::int16_t sector,
                        std::int16_t ownerId, std::uint32_t seed) {
    PlanetRecord p;
    fillRandom(p.bytes, seed);
    // Stands between the noise and the setters, so it clears noise and cannot wipe a value set
    // below.
    zeroBytes(p.bytes, PlanetLayout::createdDay.offset, PlanetLayout::citadelCredits.offset + 7);
    p.setInterdictorOn(0);
    p.setName(name);
    p.setCreatorName(creatorName);
    p.setSectorNumber(sector);
    p.setOwnerId(ownerId);
    p.setInUse(1);
    return p;
}

// The ship comes fully fitted for its class: shields, fighters, armid mines and photons at the
// class maximum.
ShipRecord makeShip(const std::string& name, std::uint8_t shipClass, std::int16_t sector, std::int16_t ownerId,
                    std::uint32_t seed) {
    ShipRecord s;
    fillRandom(s.bytes, seed);
    const ShipClass& c = shipClassEntry(shipClass);
    s.setName(name);
    s.setCreatedStamp(std::string(kFixtureDate) + " " + kFixtureTime);
    s.setPassword("");
    s.setInUse(1);
    s.setShields(c.maxShields);
    s.setFighters(c.maxFighters);
    s.setHolds(static_cast<std::uint8_t>(c.holds));
    // All holds are empty and the three cargoes below are 0, so the parts add up to the total:
    // with 20 holds, 20 empty and none filled.
    s.setEmptyHolds(static_cast<std::uint8_t>(c.holds));
    s.setFuelOreHolds(0);
    s.setOrganicsHolds(0);
    s.setEquipmentHolds(0);
    s.setSectorNumber(sector);
    s.setShelterCode(0);
    s.setOwnerId(ownerId);
    s.setShipClass(shipClass);
    s.setCloaked(0);
    s.setScannerType(c.scannerFlag != 0 ? 2 : 0);
    s.setArmidMines(static_cast<std::uint8_t>(c.maxMines));
    s.setLimpetMines(0);
    s.setKills(0);
    s.setPhotons(c.maxPhotons);
    s.setCorbomite(0);
    s.setMineDisruptors(0);
    s.setLimpetOwner(0);
    return s;
}

CorpRecord makeCorp(const std::string& name, const std::string& ceoName, std::uint32_t seed) {
    CorpRecord c;
    fillRandom(c.bytes, seed);
    c.setName(name);
    c.setCeoName(ceoName);
    c.setCreatedDate(kFixtureDate);
    c.setPassword("");
    return c;
}

// No noise here, unlike the records above: bytes that the setters leave alone stay as a new
// MessageRecord has them.
MessageRecord makeMessage(std::int16_t toUser, std::int16_t fromUser, const std::string& text) {
    MessageRecord m;
    m.setText(text);
    m.setToUser(toUser);
    m.setFromUser(fromUser);
    m.setSentTime(kFixtureTime);
    m.setSentDate(kFixtureDate);
    return m;
}

JournalRecord makeJournalEntry(const std::string& text) {
    JournalRecord j;
    j.setText(text);
    j.setEntryTime(kFixtureTime);
    j.setEntryDate(kFixtureDate);
    return j;
}

namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string onDiskName(const HostFixture& f, std::string name) {
    if (f.lowerCaseNames)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Callers ask with the upper-case name, before onDiskName changes it, so the omit list needs
// upper-case names even for a fixture with lower-case files.
bool omitted(const HostFixture& f, const std::string& name) {
    return std::find(f.omit.begin(), f.omit.end(), name) != f.omit.end();
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lays the records end to end with no header, so record k starts at k times the record size, where
// fileRecord looks for it.
template <typename Record>
std::vector<std::uint8_t> recordBytes(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    for (const Record& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

// Leaves out entry 0, so four records count as 3. The list must not be empty, as the subtraction
// would wrap; the callers check that first.
template <typename Record>
std::int16_t countOf(const std::vector<Record>& records) {
    return static_cast<std::int16_t>(records.size() - 1);
}

// The fixture's files by the names they go under, with their bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> hostFiles(HostFixture f) {
    // The fixture is a copy, so these changes do not reach the test's own. An empty list leaves
    // the count that the test put in the config, which allows a count with no records behind it.
    if (!f.users.empty()) f.config.setUserCount(countOf(f.users));
    if (!f.sectors.empty()) f.config.setSectorCount(static_cast<std::uint16_t>(countOf(f.sectors)));
    if (!f.ports.empty()) f.config.setPortCount(static_cast<std::uint16_t>(countOf(f.ports)));
    if (!f.planets.empty()) f.config.setPlanetCount(countOf(f.planets));
    if (!f.ships.empty()) f.config.setShipCount(countOf(f.ships));
    // A short list is filled up with default records to entry 0 plus kCorpCount. An empty one
    // stays empty, and the file is then made of zeros below.
    if (!f.corps.empty() && f.corps.size() < kCorpCount + 1) f.corps.resize(kCorpCount + 1);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    if (!omitted(f, "TWCFIG.DAT"))
        out.emplace_back(onDiskName(f, "TWCFIG.DAT"), std::vector<std::uint8_t>(f.config.bytes.begin(), f.config.bytes.end()));
    // The config and user files do not depend on recordCounts: they are written unless omitted,
    // the user file with no bytes when there are no users.
    if (!omitted(f, "TWUSER.DAT")) out.emplace_back(onDiskName(f, "TWUSER.DAT"), recordBytes(f.users));

    const std::map<std::string, std::vector<std::uint8_t>> given{
        {"TWSECT.DAT", recordBytes(f.sectors)}, {"TWPORT.DAT", recordBytes(f.ports)},
        {"TWPLAN.DAT", recordBytes(f.planets)}, {"TWSHIP.DAT", recordBytes(f.ships)},
        {"TWCORP.DAT", recordBytes(f.corps)},   {"TWSMF.DAT", recordBytes(f.messages)},
        {"TWOPENG.DAT", recordBytes(f.journal)}};
    // recordCounts decides which of the remaining files exist. Records given for a file without an
    // entry here are not written, and an entry for a name outside the map above makes at() throw.
    for (const auto& [name, count] : f.recordCounts) {
        if (omitted(f, name)) continue;
        const std::vector<std::uint8_t>& records = given.at(name);
        // Given records win over the count, which matters only without them: a count of 3 and a
        // record size of 100 would give 300 zero bytes.
        out.emplace_back(onDiskName(f, name), records.empty()
                                                  ? std::vector<std::uint8_t>(count * gameFileKindNamed(name)->recordSize, 0)
                                                  : records);
    }
    return out;
}

}  // namespace

void writeHostDirectory(HostFixture f, const fs::path& dir) {
    fs::create_directories(dir);
    for (const auto& [name, bytes] : hostFiles(std::move(f))) writeBytes(dir / name, bytes);
}

void writeHostFiles(HostFixture f, MemoryDisk& disk, const std::string& dir) {
    disk.makeDirectory(dir);
    for (const auto& [name, bytes] : hostFiles(std::move(f)))
        disk.putFile(dir + "/" + name, std::string(bytes.begin(), bytes.end()));
}

std::string MemoryGame::path(const std::string& name) const { return std::string(kDirectory) + "/" + name; }

std::vector<std::uint8_t> MemoryGame::bytes(const std::string& name) const {
    const std::string held = disk.bytesOf(path(name));
    return {held.begin(), held.end()};
}

// The added failure lets the test go on, but keeps a missing file from passing as an empty one.
std::size_t MemoryGame::size(const std::string& name) const {
    if (!disk.holds(path(name))) ADD_FAILURE() << path(name) << " is not on the disk";
    return disk.bytesOf(path(name)).size();
}

void MemoryGame::put(const std::string& name, const std::string& bytes) { disk.putFile(path(name), bytes); }

void MemoryGame::remove(const std::string& name) { disk.remove(path(name)); }

// Binary mode keeps line ends as they are on Windows too. A file that cannot be opened gives an
// empty vector, the same as an empty file.
std::vector<std::uint8_t> readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Has an entry for each kind of game file, empty when the file is missing, so two snapshots always
// have the same keys and differ only in bytes.
std::map<std::string, std::vector<std::uint8_t>> gameFileBytes(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> bytes;
    for (const GameFileKind& kind : gameFileKinds()) bytes[kind.fileName] = readFileBytes(dir / kind.fileName);
    return bytes;
}

std::string readFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFileText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// k counts from 0. A record that is not wholly in the file gives an empty vector: with 100-byte
// records, k = 2 needs 300 bytes, and 299 are not enough.
std::vector<std::uint8_t> fileRecord(const fs::path& file, std::size_t recordSize, std::size_t k) {
    std::vector<std::uint8_t> all = readFileBytes(file);
    if ((k + 1) * recordSize > all.size()) return {};
    return {all.begin() + static_cast<long>(k * recordSize), all.begin() + static_cast<long>((k + 1) * recordSize)};
}

fs::path programPath(const std::string& relative) { return fs::path(RV_BINARY_DIR) / (relative + RV_EXECUTABLE_SUFFIX); }

namespace {

// Runs the program in dir, standard input /dev/null; standard error goes to errFile, or with
// the output when errFile is empty. The exit code, or -1 when it did not exit.
int runInto(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, const fs::path& outFile, const fs::path& errFile) {
    ProcessRun run;
    run.program = program;
    run.args = args;
    run.directory = dir;
    run.env = env;
    run.output = outFile;
    run.errors = errFile;
    return runProcess(run);
}

}  // namespace

// Both streams end up in one text, in the order they were written to the file. The capture lies in
// dir while the program runs, so a program that lists its directory can see it.
RunResult runProgram(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env) {
    const fs::path outFile = dir / ".program-output";
    RunResult result;
    result.exitCode = runInto(program, dir, args, env, outFile, {});
    result.output = readFileText(outFile);
    fs::remove(outFile);
    return result;
}

SplitRun runProgramSplit(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    // Beside dir, so that a check of what the program left in dir sees nothing of the capture.
    const fs::path inside = dir.has_filename() ? dir : dir.parent_path();
    // A path with a trailing slash has no file name, so its parent is taken first: "/tmp/a/"
    // becomes "/tmp/a" and the capture goes to "/tmp/a.out". Otherwise the name would be empty and
    // the capture would land inside dir.
    const fs::path outFile = inside.parent_path() / (inside.filename().string() + ".out");
    const fs::path errFile = inside.parent_path() / (inside.filename().string() + ".err");
    SplitRun run;
    run.exitCode = runInto(program, dir, args, env, outFile, errFile);
    run.out = readFileText(outFile);
    run.err = readFileText(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}

// Makes outputs of two runs comparable. A colour sequence between the label and the number is
// swallowed with it, so coloured and plain output give the same "Elapsed Time: *". The pattern is
// static because building a regex is slow.
std::string maskElapsedTime(const std::string& text) {
    static const std::regex elapsed("Elapsed Time: (\x1b\\[[0-9;]*m)?[0-9.,]+");
    return std::regex_replace(text, elapsed, "Elapsed Time: *");
}

// Accepts both kinds of line end. Empty lines inside the text are kept, but a final line end adds
// none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Goes through a third name, because on a file system that ignores case both names mean the same
// file and a direct rename may change nothing.
void renameChangingCase(const fs::path& from, const fs::path& to) {
    const fs::path between = from.string() + ".renaming";
    fs::rename(from, between);
    fs::rename(between, to);
}

// Compares with the spelling the directory itself lists. fs::exists would not do, as it finds
// TWUSER.DAT under "twuser.dat" where the file system ignores case.
bool holdsName(const fs::path& dir, const std::string& name) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string() == name) return true;
    return false;
}

}  // namespace rv::test
