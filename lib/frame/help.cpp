// The answers to --help, --version and an option a program does not know, given before
// anything else runs.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/console.h"
#include "frame/dasharguments.h"
#include "frame/portable.h"
#include "frame/program.h"

namespace rv {
namespace {

// Lines of a block, each followed by CR LF (a bare LF in plain output).
std::string block(const char* text) {
    // "a\nb" becomes "a\r\nb\r\n": a missing last line end is added, while an empty text stays
    // empty. The text must not hold CR LF already, or its CR would double.
    std::string t;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') t += '\r';
        t += *p;
    }
    if (!t.empty() && t.back() != '\n') t += "\r\n";
    return t;
}

std::string usageLine(const ProgramInfo& info) {
    std::string t = std::string("Usage: ") + info.name + " [OPTION]...";
    if (info.parameters) t += " [NAME:VALUE]... [@FILE]";
    return t;
}

// Tests the same info.options that readProgramOptions hands to the option reader, so a flag set
// there both admits the option and lists it here. Lines end in a bare LF; helpText passes them
// through block.
std::string optionLines(const ProgramInfo& info) {
    std::string t = "Options:\n";
    if (info.options.quiet)
        t += "  -q, --quiet    on success, one summary line on standard output in place of the\n"
             "                 progress lines; a failure shows them all (the log is as always)\n";
    if (info.options.dryRun)
        t += "      --dry-run  runs in full with its screen and log, then writes none of its\n"
             "                 changes to the game or the module's files\n";
    if (info.options.again)
        t += "      --again    plays a game day the race has played already, which is\n"
             "                 otherwise one line and nothing done\n";
    if (info.options.discardCutRun)
        t += "      --discard-cut-run\n"
             "                 drops the record (RAVUVADU.RDO) of a run that was cut short\n"
             "                 without applying it, whatever it holds: for a record the\n"
             "                 run refuses to apply\n";
    if (info.options.check)
        t += "      --check    checks RAVUVADU.INI without the editor, a line for each finding\n";
    t += "  -h, --help     shows this text\n"
         "      --version  shows the version\n"
         "  /K, /NOIDLE    (or -K, -NOIDLE) accepted; they have no effect here\n";
    if (info.parameters)
        t += "  NAME:VALUE     parameters, or @FILE a file of them: read and ignored; an @FILE\n"
             "                 that cannot be opened ends the program at once with exit code 0\n";
    t += "Neither --help nor --version touches a file. An argument beginning with \"-\"\n"
         "that is not an option here is refused with exit code 2 before anything is read.\n";
    return t;
}

// What goes through block has bare line ends, while the literals added directly carry their own CR
// LF. The line for code 2 stands outside the batch condition because answerWithoutRunning can
// return 2 for any program.
std::string helpText(const ProgramInfo& info) {
    std::string t = block((usageLine(info) + "\n").c_str()) + block(info.summary) + "\r\n";
    t += block(optionLines(info).c_str()) + "\r\n";
    t += "Files:\r\n" + block(info.files) + "\r\n";
    t += "Exit codes:\r\n" + block(info.exitCodes);
    t += "2    an option it does not know (nothing is touched)\r\n";
    if (info.batch) {
        t += "75   another run holds the working or the game directory, or another program\r\n"
             "     changed a file of the run meanwhile; nothing was done\r\n";
        t += "130  interrupted by Ctrl-C; nothing of the run was written\r\n";
        t += "143  terminated by SIGTERM; nothing of the run was written\r\n";
    }
    return t;
}

// Goes to standard error through stdio, past the console, so standard output gets nothing of a
// refusal. The usage text must bring its own final line end.
void refuseOption(const char* name, const std::string& option, const std::string& usage) {
    std::fprintf(stderr, "%s: unknown option %s\n%s", name, option.c_str(), usage.c_str());
    std::fflush(stderr);
}

}  // namespace

std::string versionText(const char* name) {
    return std::string(name) + " " + kVersion + "\n" + kLicence + "\n";
}

// The reader's own `unknown` is replaced, even by an empty string: firstRefusedArgument also
// judges single-dash arguments and returns the first refused one in command-line order. Where
// parameters are taken, "-path:c:\tw2" therefore passes, since it holds a colon.
RunOptions readProgramOptions(const ProgramInfo& info, int argc, char** argv) {
    RunOptions options = readRunOptions(info.options, argc, argv);
    options.unknown = firstRefusedArgument(info.options, info.parameters, argc, argv);
    return options;
}

// Returns the exit code when the command line is already answered, and std::nullopt when the
// program is to run. A refused argument comes before --help, and --help before --version, so
// "--help --bogus" ends with 2 and shows no help.
std::optional<int> answerWithoutRunning(const ProgramInfo& info, const RunOptions& options) {
    useBinaryStandardStreams();
    if (!options.unknown.empty()) {
        // For "-dry-run", in a program that knows --dry-run, the message ends in "-dry-run (did
        // you mean --dry-run?)"; without a long form nothing is added.
        const std::string longForm = longFormOf(info.options, options.unknown);
        refuseOption(info.name, options.unknown + (longForm.empty() ? "" : " (did you mean " + longForm + "?)"),
                     usageLine(info) + "\nTry '" + info.name + " --help' for more information.\n");
        return 2;
    }
    if (options.help) {
        // writeDirect takes bytes from 128 up as code page 437 and does not act on colour
        // sequences, so the texts in info must suit that.
        writeDirect(helpText(info));
        return 0;
    }
    if (options.version) {
        writeDirect(block(versionText(info.name).c_str()));
        return 0;
    }
    return std::nullopt;
}

// The counterpart for tools without a ProgramInfo: it relies on readRunOptions alone for what is
// unknown, so there is no long-form hint. Usage and version go out through stdio with their line
// ends unchanged.
std::optional<int> answerToolCommandLine(const char* name, const char* usage, int argc, char** argv) {
    useBinaryStandardStreams();
    const RunOptions options = readRunOptions(KnownOptions{}, argc, argv);
    if (!options.unknown.empty()) {
        refuseOption(name, options.unknown, usage);
        return 2;
    }
    if (options.help) std::fputs(usage, stdout);
    else if (options.version) std::fputs(versionText(name).c_str(), stdout);
    else return std::nullopt;
    return 0;
}

}  // namespace rv
