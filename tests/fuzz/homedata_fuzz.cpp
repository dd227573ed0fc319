// RAVUVADU.DAT, whatever it holds: either refused with exit code 1, or a home sector inside
// the universe and a corporation record from 1 to 50.
#include <cstdint>

#include "frame/failure.h"
#include "fuzzsupport.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/session.h"
#include "moduledata/homedata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::enterScratchDirectory();
    rv::fuzz::writeFile(rv::kHomeDataFileName, data, size);
    rv::GameSession game;
    game.config.setSectorCount(1000);
    try {
        const rv::HomeData d = rv::readHomeData(game);
        FUZZ_CHECK(d.homeSector >= 1 && d.homeSector <= 1000);
        FUZZ_CHECK(d.raceCorpNumber >= 1 && d.raceCorpNumber <= rv::kCorpCount);
    } catch (const rv::ProgramFailure& failure) {
        FUZZ_CHECK(failure.exitCode == 1);
    }
    return 0;
}
