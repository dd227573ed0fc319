/*
 * Runs test programs through fork and exec, and wraps the environment, null device and scratch
 * file calls. startProcess forks, the child turns into the program in becomeProgram, and
 * waitForProcess collects its exit code through the pid kept in native.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/platform.h"

namespace rv::test {

namespace {

// Runs only in the child. Failures leave through _exit, which skips the exit handlers and stream
// buffers copied from the parent, and show up as exit code 127, since the fork itself worked.
[[noreturn]] void becomeProgram(const ProcessRun& run) {
    // The directory changes first, so relative output, error and program paths resolve inside it.
    if (!run.directory.empty() && ::chdir(run.directory.c_str()) != 0) ::_exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = run.output.empty() ? ::open("/dev/null", O_WRONLY)
                                        : ::open(run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one descriptor means one file offset, so errors and output don't overwrite each
    // other.
    const int err = run.errors.empty() ? out : ::open(run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (const auto& [name, value] : run.env) ::setenv(name.c_str(), value.c_str(), 1);
    std::string path = run.program.string();
    std::vector<std::string> args = run.args;
    std::vector<char*> argv{path.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

StartedProcess startProcess(const ProcessRun& run) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) becomeProgram(run);
    StartedProcess started;
    if (pid > 0) started.native = pid;
    return started;
}

int waitForProcess(StartedProcess& process) {
    if (process.native < 0) return -1;
    int status = 0;
    const pid_t waited = ::waitpid(static_cast<pid_t>(process.native), &status, 0);
    // Once reaped, the pid may be reused, so a second wait returns -1 instead.
    process.native = -1;
    return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void setEnvironment(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

void clearEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

const char* nullDevice() { return "/dev/null"; }

std::FILE* scratchStream() { return std::tmpfile(); }

}  // namespace rv::test
