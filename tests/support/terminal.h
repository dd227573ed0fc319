// A terminal for the tests that run a program on one: a tmux server of the test's own, its
// one window sized as asked, the keys typed into it and the screen read back. POSIX only
// (tmux); a Windows build leaves the tests that use it out.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace rv::test {

// The text as one word of a POSIX shell.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// What the shell command printed.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

inline bool tmuxPresent() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// The shell command that starts a program: the one the environment variable gives as it
// stands (another build's program, the Windows one under Wine say), else the program itself.
inline std::string programCommand(const char* variable, const std::string& program) {
    const char* given = std::getenv(variable);
    return given != nullptr && *given != '\0' ? std::string(given) : shellQuoted(program);
}

// One tmux server of our own, gone when the test ends.
struct Terminal {
    std::string tmux = "tmux -L rv-terminal-test-" + std::to_string(getpid()) + " -f /dev/null";

    // Runs the shell command in dir; its exit code goes to dir/exit-code, then the shell stays
    // a while so that the last screen can be read.
    void start(int columns, int rows, const std::string& dir, const std::string& command) {
        const std::string inside = "cd " + shellQuoted(dir) + " && " + command + "; echo $? > exit-code; sleep 60";
        commandOutput(tmux + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                      " -s test " + shellQuoted(inside) + " 2>&1");
    }
    void keys(const std::string& keys) { commandOutput(tmux + " send-keys -t test " + keys); }
    void type(const std::string& text) { commandOutput(tmux + " send-keys -t test -l " + shellQuoted(text)); }
    std::string screen() { return commandOutput(tmux + " capture-pane -p -t test 2>/dev/null"); }
    // The screen with its colours and attributes as escape sequences.
    std::string screenWithAttributes() { return commandOutput(tmux + " capture-pane -e -p -t test 2>/dev/null"); }

    // Polls until the condition holds, for at most 20 seconds.
    template <typename Condition>
    bool waitFor(Condition condition) {
        for (int i = 0; i < 400; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool waitForText(const std::string& text) {
        return waitFor([&] { return screen().find(text) != std::string::npos; });
    }
    ~Terminal() { commandOutput(tmux + " kill-server 2>/dev/null"); }
};

}  // namespace rv::test
