// RAVUVADU.UI, whatever it holds, read by the uninstaller's restoration over a small universe:
// it ends, reads or writes only sectors of the universe, leaves the sector file its size and
// puts no name longer than the record's field into a sector.
#include <cstdint>

#include "frame/failure.h"
#include "fuzzsupport.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"
#include "settings/settings.h"
#include "uninstaller/sectornames.h"

namespace {

constexpr int kSectors = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::enterScratchDirectory();
    static const std::size_t sectorFileSize = [] {
        rv::fuzz::writeSmallGame(kSectors);
        return rv::fuzz::fileSize("TWSECT.DAT");
    }();
    rv::fuzz::writeFile(rv::kUninstallFileName, data, size);

    // The reader alone: every line ends, and its parts keep their promises.
    rv::Storage storage;   // the real disk
    rv::UninstallReader reader;
    FUZZ_CHECK(rv::openUninstallFile(storage, reader));
    rv::ConvertedSector line;
    std::size_t lines = 0;
    while (rv::readConvertedSector(reader, line)) {
        FUZZ_CHECK(++lines <= size);
        FUZZ_CHECK(rv::restoredNebulaName(line.oldName).size() <= rv::SectorLayout::nebula.count);
        FUZZ_CHECK(!rv::shownOldName(line.oldName).empty());
        const rv::ConvertedSector back = rv::parseConvertedSector(rv::convertedSectorLine(line.sector, line.oldName));
        if (line.sector >= 1 && line.sector <= 9999) FUZZ_CHECK(back.sector == line.sector);
    }
    rv::closeUninstallFile(reader);

    // The uninstaller's use of it.
    rv::GameSession game;
    rv::Settings settings;
    settings.PathToTW = rv::fuzz::scratchDirectory();
    FUZZ_CHECK(rv::OpenConfig(game, settings));
    rv::openGameFile(game, rv::GameFile::Sector);
    FUZZ_CHECK(rv::openUninstallFile(game.storage, reader));
    try {
        rv::restoreSectorNames(game, reader);
    } catch (const rv::ProgramFailure&) {
        FUZZ_CHECK(!"a restoration over a sound sector file failed");
    }
    rv::closeUninstallFile(reader);
    rv::closeGameFile(game, rv::GameFile::Sector);
    FUZZ_CHECK(rv::fuzz::fileSize("TWSECT.DAT") == sectorFileSize);
    return 0;
}
