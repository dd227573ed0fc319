// The three lane files, whatever they hold, read the way the engine and installer make them
// ready over a small universe. The first byte says which files exist (bits 0 to 2:
// FEDSPACE.DAT, 0&9PORTS.DAT, MAXHOPS.DAT), the next two bytes the lengths of the first two
// files' texts, the rest is the third's. The run ends, the course length stays in 1..255, the
// lane table holds only numbers above 0, and a rebuild leaves files that read back.
#include <cstdint>
#include <cstdio>

#include "frame/failure.h"
#include "fuzzsupport.h"
#include "support/platform.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "navigation/lanefiles.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace {

constexpr int kSectors = 60;

void placeFile(bool exists, const char* name, const std::uint8_t*& data, std::size_t& size, std::size_t length) {
    if (length > size) length = size;
    if (exists)
        rv::fuzz::writeFile(name, data, length);
    else
        rv::fuzz::removeFile(name);
    data += length;
    size -= length;
}

void checkLanes(const rv::Navigation& nav) {
    FUZZ_CHECK(nav.maxHops >= 1 && nav.maxHops <= 255);
    for (std::int32_t s : nav.lanes) FUZZ_CHECK(s > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::enterScratchDirectory();
    static const bool gameWritten = (rv::fuzz::writeSmallGame(kSectors), true);
    static std::FILE* noAnswer = std::fopen(rv::test::nullDevice(), "r");
    (void)gameWritten;
    if (size < 3) return 0;
    const unsigned present = data[0];
    const std::size_t firstLength = data[1];
    const std::size_t secondLength = data[2];
    data += 3;
    size -= 3;
    placeFile(present & 1, rv::kLanesFileName, data, size, firstLength);
    placeFile(present & 2, rv::kPortsFileName, data, size, secondLength);
    placeFile(present & 4, rv::kMaxHopsFileName, data, size, size);

    rv::Storage storage;   // the real disk
    if (const auto hops = rv::readMaxHopsFile(storage)) FUZZ_CHECK(*hops >= 1 && *hops <= 255);

    rv::GameSession game;
    rv::Settings settings;
    settings.PathToTW = rv::fuzz::scratchDirectory();
    FUZZ_CHECK(rv::OpenConfig(game, settings));
    rv::openGameFile(game, rv::GameFile::Sector);
    rv::Navigation nav;
    nav.promptInput = noAnswer;
    try {
        const bool loaded = rv::loadLanes(game, nav, settings);
        checkLanes(nav);
        rv::checkPortFile(game, nav, settings);
        checkLanes(nav);
        // After a check the lane file exists whenever it was loaded or rebuilt.
        if (loaded) FUZZ_CHECK(rv::laneFileExists(game.storage, rv::kLanesFileName));
    } catch (const rv::ProgramFailure&) {
        FUZZ_CHECK(!"the lane files could not be made ready in a writable directory");
    }
    rv::closeGameFile(game, rv::GameFile::Sector);
    return 0;
}
