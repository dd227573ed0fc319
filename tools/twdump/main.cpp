// twdump FILE [FIRST [LAST]]: shows the records of a game file as "fieldName: value" lines,
// read through the same record layouts as the programs, so what it shows is what they read.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/portable.h"
#include "frame/program.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/recorddump.h"

namespace {

constexpr const char* kUsage =
    "Usage: twdump FILE [FIRST [LAST]]\n"
    "Shows the records of a TradeWars 2002 data file (TWUSER, TWCFIG, TWSECT, TWPORT,\n"
    "TWPLAN, TWSHIP, TWCORP, TWSMF, TWOPENG), each as a \"record N\" line and one line\n"
    "per field. FIRST alone shows that record; FIRST and LAST the records between\n"
    "them; neither, all.\n"
    "Exit codes:\n"
    "  0  shown\n"
    "  1  the file cannot be read, is not a game file, or a record is past its end\n"
    "  2  wrong use, FIRST after LAST included (the usage is written to standard\n"
    "     error)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "twdump: %s\n", message.c_str());
    return 1;
}

// The file as it exists, found without regard to case as the programs find game files.
std::string existingName(const std::string& path) {
    const std::filesystem::path p = rv::pathOf(path);
    const std::string directory = rv::textOf(p.parent_path());
    int error = 0;   // a directory that cannot be listed: the file's own open says what fails
    rv::Storage storage;   // the real disk
    const std::string found = rv::findNameIgnoringCase(storage, directory, rv::textOf(p.filename()), error);
    if (found.empty()) return path;
    return directory.empty() ? found : rv::textOf(p.parent_path() / found);
}

// The rest of an open file; false when a read fails (a directory, a disk error).
bool readAll(std::FILE* file, std::vector<std::uint8_t>& bytes) {
    std::uint8_t buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    return std::ferror(file) == 0;
}

int usage(const std::string& message = {}) {
    if (!message.empty()) std::fprintf(stderr, "twdump: %s\n", message.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// A record number on the command line: digits only.
bool recordNumber(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    if (const auto answer = rv::answerToolCommandLine("twdump", kUsage, argc, argv)) return *answer;
    if (argc < 2 || argc > 4) return usage();
    // The command line is checked whole before any file is opened.
    long first = 0;
    long last = -1;
    if (argc >= 3 && !recordNumber(argv[2], first)) return usage();
    if (argc == 3) last = first;
    if (argc == 4 && !recordNumber(argv[3], last)) return usage();
    if (argc == 4 && first > last)
        return usage("FIRST " + std::to_string(first) + " is after LAST " + std::to_string(last));

    const std::string path = argv[1];
    const rv::GameFileKind* kind = rv::dumpKindOf(path);
    if (kind == nullptr) return fail(path + " is not a game file this tool knows (" + rv::knownStems() + ")");

    std::FILE* file = rv::openStreamNative(existingName(path).c_str(), "rb");
    if (file == nullptr) return fail("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    const bool read = readAll(file, bytes);
    std::fclose(file);
    if (!read) return fail("cannot read " + path);
    const long count = static_cast<long>(bytes.size() / kind->recordSize);
    if (bytes.size() % kind->recordSize != 0)
        std::fprintf(stderr, "twdump: %s ends in %zu bytes that are not a whole record\n", path.c_str(),
                     bytes.size() % kind->recordSize);

    if (argc == 2) last = count - 1;
    if (argc >= 3 && last >= count) {
        const std::string holds =
            count == 0 ? "no records" : std::to_string(count) + " records (0 to " + std::to_string(count - 1) + ")";
        return fail("record " + std::to_string(last) + " is past the end of " + path + ", which holds " + holds);
    }

    for (long k = first; k <= last; ++k) {
        std::printf("record %ld\n", k);
        for (const std::string& line : rv::dumpRecord(*kind, bytes.data() + static_cast<std::size_t>(k) * kind->recordSize))
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
