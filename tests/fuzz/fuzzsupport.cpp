/*
 * Prepares the ground for fuzz runs in one process: a private current directory, a silent console,
 * small game files and a way to stop on a failed check. enterScratchDirectory has to come first,
 * since the file helpers take names relative to whatever directory is current. A failed set-up
 * aborts rather than letting a run go on with half its files.
 */
#include "fuzzsupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frame/console.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/userrecord.h"
#include "support/platform.h"

namespace rv::fuzz {

namespace {

std::string scratch;

void removeScratch() {
    if (scratch.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

template <typename Record>
void appendRecord(std::vector<std::uint8_t>& out, const Record& r) {
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
}

}  // namespace

void enterScratchDirectory() {
    if (!scratch.empty()) return;
    std::error_code error;
    const std::filesystem::path dir = test::makeFreshDirectory("rvfuzz");
    std::filesystem::current_path(dir, error);
    if (error) {
        std::fprintf(stderr, "scratch directory: %s\n", error.message().c_str());
        std::abort();
    }
    scratch = (dir / "").string();
    // The handler runs at a normal exit but not after abort, so a crash leaves the directory
    // behind.
    std::atexit(removeScratch);
    static std::FILE* nowhere = std::fopen(test::nullDevice(), "w");
    setConsoleTarget({nowhere, false});
}

const std::string& scratchDirectory() { return scratch; }

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    // An empty file skips fwrite, as its data may be null. fclose is checked as well, because
    // buffered bytes may fail to be written only then.
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(name);
        std::abort();
    }
}

void removeFile(const char* name) { ::unlink(name); }

// A missing file and an empty one both give 0.
std::size_t fileSize(const char* name) {
    struct stat st {};
    return ::stat(name, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void writeSmallGame(int sectors) {
    ConfigRecord config;
    config.setSectorCount(static_cast<std::uint16_t>(sectors));
    config.setStartDay(100);
    config.setCurrentDay(200);
    config.setSpecialSector1(2);
    config.setSpecialSector2(static_cast<std::int16_t>(sectors / 2));
    config.setSpecialSector3(static_cast<std::int16_t>(sectors - 1));
    std::vector<std::uint8_t> bytes;
    appendRecord(bytes, config);
    writeFile("TWCFIG.DAT", bytes.data(), bytes.size());

    bytes.clear();
    // An empty record goes first, so that sector k stands at record k.
    appendRecord(bytes, SectorRecord{});
    for (int k = 1; k <= sectors; ++k) {
        SectorRecord s;
        // For 10 sectors, sector 1 warps to 10 and 2, and sector 10 to 9 and 1.
        s.setWarp(1, static_cast<std::int16_t>(k == 1 ? sectors : k - 1));
        s.setWarp(2, static_cast<std::int16_t>(k == sectors ? 1 : k + 1));
        s.setNebula("Old Nebula");
        appendRecord(bytes, s);
    }
    writeFile("TWSECT.DAT", bytes.data(), bytes.size());
}

void fault(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace rv::fuzz
