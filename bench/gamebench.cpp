/*
 * Prepares game directories in stages and runs the built programs on them as child processes. The
 * generated universe is copied and installed, and the installed one is copied and played up to a
 * wanted day; each stage is made on its first request and kept for the rest of the process. Seed
 * and clock travel through this process's environment, which a child inherits, and making a stage
 * changes them, so a caller asks for its directory first and calls fixSeedAndClock after. A
 * failure while a stage is made ends the benchmark, while runTool and countSystemCalls report it
 * as exit code -1.
 */
#include "gamebench.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace rv::bench {

namespace {

// The root of the scratch directories, removed when the benchmark ends.
struct ScratchRoot {
    fs::path path;
    ScratchRoot() {
        std::string pattern = (fs::temp_directory_path() / "rvbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        // mkdtemp has replaced the six X's in place, so only now does the pattern hold the real
        // name.
        path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the process abruptly.
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// std::exit still destroys static objects, so the scratch directories go away on this path too.
[[noreturn]] void giveUp(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every day of the week a day that runs and restocks; the game in the current directory.
void prepareSettings(const fs::path& dir) {
    // getline takes off only the "\n", so untouched lines keep their "\r" and the replaced ones
    // must bring their own.
    std::istringstream in(readFile(dir / "RAVUVADU.INI"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PathToTW=", 0) == 0) line = "PathToTW=\r";
        if (line.rfind("DaysToRun=", 0) == 0) line = "DaysToRun=1234567\r";
        if (line.rfind("DaysToRestock=", 0) == 0) line = "DaysToRestock=1234567\r";
        out += line + "\n";
    }
    std::ofstream(dir / "RAVUVADU.INI", std::ios::binary) << out;
}

void mustRun(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd) {
    const int code = runTool(path, args, cwd);
    if (code != 0) giveUp(path + " failed with exit code " + std::to_string(code));
}

// Points the child's standard streams at /dev/null and enters cwd; false when it cannot.
bool quietChild(const fs::path& cwd) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::chdir(cwd.c_str()) != 0) return false;
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    return true;
}

// The pointers lead into the strings of `words`, which must stay alive and unchanged until the
// exec. execv needs the closing null.
std::vector<char*> argvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

// fsync of a file or a directory; a benchmark that cannot flush gives up.
void flushToDisk(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) giveUp("cannot flush " + path.string());
    ::close(fd);
}

}  // namespace

// Day 30 gives seed 130 and 2026-12-30T21:05:00, day 300 gives seed 400 and 2027-09-26T21:05:00.
// The values hold for every later child until the next call.
void fixSeedAndClock(int day) {
    using namespace std::chrono;
    // Day d is d - 1 days after December 1, 2026 (days 1 to 31 in December).
    const year_month_day date{sys_days{year{2026} / December / 1} + days{day - 1}};
    char evening[32];
    std::snprintf(evening, sizeof evening, "%04d-%02u-%02uT21:05:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    ::setenv("RAVUVADU_SEED", std::to_string(100 + day).c_str(), 1);
    ::setenv("RAVUVADU_CLOCK", day == 0 ? "2026-11-30T06:00:00" : evening, 1);
    ::setenv("NO_COLOR", "1", 1);
}

// The same name gives the same directory again, with whatever it already holds.
fs::path scratchDirectory(const std::string& name) {
    static const ScratchRoot root;
    const fs::path dir = root.path / name;
    fs::create_directories(dir);
    return dir;
}

const fs::path& generatedUniverse() {
    static const fs::path dir = [] {
        const fs::path made = scratchDirectory("generated");
        // Only the name is wanted: twmkuniverse is started with a path that does not exist.
        fs::remove_all(made);
        mustRun(RV_TWMKUNIVERSE_PATH,
                {made.string(), "--sectors", "5000", "--players", "1000", "--ships", "2000", "--planets", "3000",
                 "--corps", "49", "--free", "1000", "--seed", "7"},
                scratchDirectory("."));
        prepareSettings(made);
        std::ofstream(made / "MAXHOPS.DAT", std::ios::binary) << "255\r\n";
        return made;
    }();
    return dir;
}

const fs::path& installedUniverse() {
    static const fs::path dir = [] {
        const fs::path installed = scratchDirectory("installed");
        copyGameDirectory(generatedUniverse(), installed);
        fixSeedAndClock(0);
        mustRun(RV_VELKINST_PATH, {}, installed);
        return installed;
    }();
    return dir;
}

const fs::path& universeBeforeDay(int day) {
    // Adding to a std::map moves no element, so references returned earlier stay valid as more
    // days are made.
    static std::map<int, fs::path> made;
    if (auto it = made.find(day); it != made.end()) return it->second;
    // Played on from the latest day made so far, in a directory of its own.
    const fs::path playing = scratchDirectory("playing");
    // Days come in ascending order, so the last hit is the latest: with days 1 and 30 made, a
    // request for 300 starts at 30. 0 stands for the installed universe.
    int at = 0;
    for (const auto& [d, dir] : made)
        if (d < day) at = d;
    copyGameDirectory(at == 0 ? installedUniverse() : made.at(at), playing);
    // A kept state has had its own day's VELKRSET but not its VELKEVNT, so each pass plays day d
    // and then opens d + 1. From 0 to 1 there is no day to play, only day 1 to open.
    for (int d = at; d < day; ++d) {
        if (d >= 1) {
            fixSeedAndClock(d);
            mustRun(RV_VELKEVNT_PATH, {}, playing);
        }
        fixSeedAndClock(d + 1);
        mustRun(RV_TWNEXTDAY_PATH, {playing.string()}, playing);
        mustRun(RV_VELKRSET_PATH, {}, playing);
    }
    const fs::path kept = scratchDirectory("before-day-" + std::to_string(day));
    copyGameDirectory(playing, kept);
    return made.emplace(day, kept).first->second;
}

// `to` is deleted before anything is read, so it must be neither `from` nor a directory above it.
// Subdirectories are left out.
void copyGameDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(to)) flushToDisk(entry.path());
    flushToDisk(to);
}

int runTool(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = argvOf(words);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit skips the static destructors; a plain exit here would remove the parent's scratch
        // directories. 126 means the set-up failed, 127 the exec. A relative program path would be
        // looked up from cwd, already entered.
        if (!quietChild(cwd)) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

SystemCalls countSystemCalls(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = argvOf(words);
    std::fflush(nullptr);
    // Returned with exitCode still -1 when the child never reaches its exec or is killed by a
    // signal.
    SystemCalls calls;
    const pid_t child = ::fork();
    if (child == 0) {
        if (!quietChild(cwd) || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // The child stops at its exec; from there on every system call stops it twice, and every
    // thread it starts (the commit flushes from threads) is traced and counted as well.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return calls;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    pid_t stopped = child;
    int signal = 0;
    // Resumes whichever thread stopped last and waits for the next stop. Resuming a thread that
    // has ended fails, which is expected; only a failure on the main child ends the loop.
    while (::ptrace(PTRACE_SYSCALL, stopped, nullptr, signal) == 0 || stopped != child) {
        signal = 0;
        // -1 takes a stop from any thread, and would also collect any other child of this process,
        // so none may be running.
        stopped = ::waitpid(-1, &status, __WALL);
        if (stopped < 0) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (stopped != child) continue;   // a thread that ended
            if (WIFEXITED(status)) calls.exitCode = WEXITSTATUS(status);
            break;
        }
        if (!WIFSTOPPED(status)) continue;
        const int stop = WSTOPSIG(status);
        if (stop == SIGTRAP && (status >> 16) != 0) continue;   // a thread started: it stops on its own
        if (stop == SIGSTOP && stopped != child) continue;      // a new thread's first stop
        // PTRACE_O_TRACESYSGOOD sets the 0x80 bit on system call stops, which tells them from a
        // real SIGTRAP.
        if (stop != (SIGTRAP | 0x80)) {
            signal = stop;   // the child's own signal, passed on
            continue;
        }
        __ptrace_syscall_info info{};
        // Only the entry stop counts, so one pread64 adds one to total and one to reads although
        // it stops twice.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, stopped, sizeof info, &info) <= 0 || info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        ++calls.total;
        if (info.entry.nr == SYS_pread64) ++calls.reads;
        if (info.entry.nr == SYS_pwrite64) ++calls.writes;
    }
    return calls;
}

void reportRatio(benchmark::State& state, const Tally& tally) {
    using benchmark::Counter;
    // Without a finished run the divisor is 1, which avoids a division by zero.
    const double runs = tally.runs > 0 ? static_cast<double>(tally.runs) : 1;
    state.counters["floor_ms"] = tally.floorSeconds * 1e3 / runs;
    state.counters["ratio"] = tally.floorSeconds > 0 ? tally.workSeconds / tally.floorSeconds : 0;
    state.counters["syscalls"] = static_cast<double>(tally.work.total);
    state.counters["preads"] = static_cast<double>(tally.work.reads);
    state.counters["floor_syscalls"] = static_cast<double>(tally.floor.total);
    // No time on a second floor means there was none, and its counters are left out rather than
    // shown as zero.
    if (tally.secondFloorSeconds <= 0) return;
    state.counters["whole_ms"] = tally.secondFloorSeconds * 1e3 / runs;
    state.counters["ratio_whole"] = tally.workSeconds / tally.secondFloorSeconds;
    state.counters["whole_syscalls"] = static_cast<double>(tally.secondFloor.total);
}

}  // namespace rv::bench
