/*
 * Runs test programs through CreateProcess and gives them inheritable handles for their standard
 * streams. startProcess opens the handles, quotes the arguments into one command line and changes
 * this process's environment just for the call. The process handle it leaves in native stays open
 * until waitForProcess has read the exit code and closed it.
 */
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/platform.h"

namespace rv::test {

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::string quoted(const std::string& arg) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string q = "\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        // Backslashes are special only in front of a quote, so each run is counted before deciding
        // how to write it.
        for (; i < arg.size() && arg[i] == '\\'; ++i) ++backslashes;
        if (i == arg.size()) {
            q.append(backslashes * 2, '\\');
            break;
        }
        if (arg[i] == '"') {
            // Doubled, plus one to escape the quote itself: one backslash and a quote become three
            // backslashes and a quote.
            q.append(backslashes * 2 + 1, '\\');
        } else {
            q.append(backslashes, '\\');
        }
        q += arg[i];
    }
    return q + "\"";
}

// Tells an unset variable (nullopt) from an empty one: the size asked for first counts the
// terminating null, so an empty value gives 1. The second call's count leaves the null out, hence
// the resize.
std::optional<std::string> environmentValue(const std::string& name) {
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::string value(size, '\0');
    const DWORD got = GetEnvironmentVariableA(name.c_str(), value.data(), size);
    value.resize(got);
    return value;
}

HANDLE openForChild(const std::filesystem::path& path, bool write) {
    // The TRUE makes the handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::wstring name = path.empty() ? L"NUL" : path.wstring();
    return CreateFileW(name.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                       write && !path.empty() ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child takes this process's environment with the run's own settings over it; they are set
// here for the start and put back after it.
struct EnvironmentForChild {
    std::map<std::string, std::optional<std::string>> saved;
    explicit EnvironmentForChild(const std::map<std::string, std::string>& env) {
        for (const auto& [name, value] : env) {
            saved[name] = environmentValue(name);
            SetEnvironmentVariableA(name.c_str(), value.c_str());
        }
    }
    ~EnvironmentForChild() {
        // A null value deletes the variable, so one that was unset before the start is unset
        // again.
        for (const auto& [name, value] : saved) SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
    }
};

}  // namespace

StartedProcess startProcess(const ProcessRun& run) {
    StartedProcess started;
    std::fflush(nullptr);
    const HANDLE in = openForChild({}, false);
    const HANDLE out = openForChild(run.output, true);
    // With no error file both streams use the same handle, which must then be closed only once
    // below.
    const HANDLE err = run.errors.empty() ? out : openForChild(run.errors, true);
    std::string commandLine = quoted(run.program.string());
    for (const std::string& a : run.args) commandLine += " " + quoted(a);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::string directory = run.directory.string();
    bool made = false;
    {
        // CreateProcessA gets no environment block and so copies this process's current one; the
        // inner scope puts the old values back as soon as the call returns.
        EnvironmentForChild environment(run.env);
        made = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
               CreateProcessA(run.program.string().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              directory.empty() ? nullptr : directory.c_str(), &startup, &process) != 0;
    }
    // The child holds its own inherited copies by now, so these are closed whether or not it
    // started.
    for (HANDLE h : {in, out, err == out ? INVALID_HANDLE_VALUE : err})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!made) return started;
    CloseHandle(process.hThread);
    started.native = reinterpret_cast<long long>(process.hProcess);
    return started;
}

int waitForProcess(StartedProcess& process) {
    if (process.native == -1) return -1;
    const HANDLE h = reinterpret_cast<HANDLE>(process.native);
    process.native = -1;
    WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    const bool exited = GetExitCodeProcess(h, &code) != 0;
    CloseHandle(h);
    // A process ended by an exception (an NTSTATUS error code) did not end by itself.
    return exited && code < 0xC0000000u ? static_cast<int>(code) : -1;
}

void setEnvironment(const std::string& name, const std::string& value) { _putenv_s(name.c_str(), value.c_str()); }

// An empty value makes _putenv_s remove the variable.
void clearEnvironment(const std::string& name) { _putenv_s(name.c_str(), ""); }

const char* nullDevice() { return "NUL"; }

std::FILE* scratchStream() {
    wchar_t directory[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, directory);
    // A length beyond the buffer is the size that would have been needed, with no path written.
    if (length == 0 || length > MAX_PATH) return nullptr;
    // Passing 0 makes the call pick an unused name and create the file, so processes running side
    // by side get different ones.
    if (GetTempFileNameW(directory, L"rvt", 0, name) == 0) return nullptr;
    // "D": the file goes when it is closed, as tmpfile()'s does.
    return _wfopen(name, L"w+bD");
}

}  // namespace rv::test
