// The answers to --help and --version, printed before anything else runs.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/console.h"
#include "frame/program.h"

namespace rv {
namespace {

// Lines of a block, each followed by CR LF (a bare LF in plain output).
std::string block(const char* text) {
    std::string t;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') t += '\r';
        t += *p;
    }
    if (!t.empty() && t.back() != '\n') t += "\r\n";
    return t;
}

std::string helpText(const ProgramInfo& info) {
    std::string t = std::string(info.name) + " " + kVersion + ": " + block(info.summary) + "\r\n";
    t += "Files:\r\n" + block(info.files) + "\r\n";
    t += "Exit codes:\r\n" + block(info.exitCodes);
    if (info.batch) {
        t += "75   another run holds the working or the game directory; nothing was done\r\n";
        t += "130  interrupted by Ctrl-C; nothing of the run was written\r\n";
        t += "143  terminated by SIGTERM; nothing of the run was written\r\n";
    }
    t += "\r\nThe switches K and NOIDLE (after / or -) are accepted and have no effect.\r\n";
    t += "--help shows this text and --version the version; neither touches a file.\r\n";
    if (info.batch) t += "--dry-run runs in full, then writes none of its changes to the game.\r\n";
    return t;
}

}  // namespace

std::string versionText(const char* name) {
    return std::string(name) + " " + kVersion + "\n" + kLicence + "\n";
}

bool answerHelpOrVersion(const ProgramInfo& info, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            writeDirect(helpText(info));
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            writeDirect(block(versionText(info.name).c_str()));
            return true;
        }
    }
    return false;
}

bool answerToolHelpOrVersion(const char* name, const char* usage, int argc, char** argv) {
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs(versionText(name).c_str(), stdout);
        return true;
    }
    return false;
}

}  // namespace rv
