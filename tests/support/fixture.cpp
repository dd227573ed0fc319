#include "support/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rv::test {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "rvtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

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
    fillRandom(u.bytes, seed);
    u.setRealName(realName);
    u.setAlias(alias);
    u.setLastOnDay(lastOnDay);
    u.setTurnsLeft(turnsLeft);
    u.setInUse(1);
    return u;
}

namespace {

std::string onDiskName(const HostFixture& f, std::string name) {
    if (f.lowerCaseNames)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool omitted(const HostFixture& f, const std::string& name) {
    return std::find(f.omit.begin(), f.omit.end(), name) != f.omit.end();
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::map<std::string, std::size_t> kRecordSizes{
    {"TWSHIP.DAT", 156}, {"TWPLAN.DAT", 172}, {"TWSECT.DAT", 128}, {"TWPORT.DAT", 120},
    {"TWCORP.DAT", 110}, {"TWSMF.DAT", MessageRecord::size}, {"TWOPENG.DAT", JournalRecord::size}};

}  // namespace

void writeHostDirectory(HostFixture f, const fs::path& dir) {
    fs::create_directories(dir);
    if (!f.users.empty()) f.config.setUserCount(static_cast<std::int16_t>(f.users.size() - 1));
    if (!omitted(f, "TWCFIG.DAT"))
        writeBytes(dir / onDiskName(f, "TWCFIG.DAT"), {f.config.bytes.begin(), f.config.bytes.end()});
    if (!omitted(f, "TWUSER.DAT")) {
        std::vector<std::uint8_t> bytes;
        for (const UserRecord& u : f.users) bytes.insert(bytes.end(), u.bytes.begin(), u.bytes.end());
        writeBytes(dir / onDiskName(f, "TWUSER.DAT"), bytes);
    }
    for (const auto& [name, count] : f.recordCounts) {
        if (omitted(f, name)) continue;
        writeBytes(dir / onDiskName(f, name), std::vector<std::uint8_t>(count * kRecordSizes.at(name), 0));
    }
}

std::vector<std::uint8_t> readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

std::vector<std::uint8_t> fileRecord(const fs::path& file, std::size_t recordSize, std::size_t k) {
    std::vector<std::uint8_t> all = readFileBytes(file);
    if ((k + 1) * recordSize > all.size()) return {};
    return {all.begin() + static_cast<long>(k * recordSize), all.begin() + static_cast<long>((k + 1) * recordSize)};
}

fs::path programPath(const std::string& relative) { return fs::path(RV_BINARY_DIR) / relative; }

RunResult runProgram(const fs::path& program, const fs::path& dir, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env) {
    const fs::path outFile = dir / ".program-output";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        FILE* out = std::freopen(outFile.c_str(), "w", stdout);
        if (out == nullptr || dup2(fileno(stdout), 2) < 0) _exit(127);
        std::freopen("/dev/null", "r", stdin);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        std::string path = program.string();
        argv.push_back(path.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = readFileText(outFile);
    fs::remove(outFile);
    return result;
}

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

}  // namespace rv::test
