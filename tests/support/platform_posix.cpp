#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "support/platform.h"

namespace rv::test {

namespace {

[[noreturn]] void becomeProgram(const ProcessSpec& spec) {
    if (!spec.directory.empty() && ::chdir(spec.directory.c_str()) != 0) ::_exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = spec.output.empty() ? ::open("/dev/null", O_WRONLY)
                                        : ::open(spec.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = spec.errors.empty() ? out : ::open(spec.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (const auto& [name, value] : spec.env) ::setenv(name.c_str(), value.c_str(), 1);
    std::string path = spec.program.string();
    std::vector<std::string> args = spec.args;
    std::vector<char*> argv{path.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ProcessEnd runProcess(const ProcessSpec& spec) {
    ProcessEnd end;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) becomeProgram(spec);
    if (pid < 0) return end;
    end.started = true;
    int status = 0;
    if (spec.killAfter.count() < 0) {
        ::waitpid(pid, &status, 0);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + spec.killAfter;
        for (;;) {
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                break;
            }
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(1)));
        }
    }
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    return end;
}

void setEnvironment(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

void clearEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

const char* nullDevice() { return "/dev/null"; }

}  // namespace rv::test
