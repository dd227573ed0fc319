// The settings file RAVUVADU.INI, whatever it holds: every key read, every range promise kept.
#include <cstdint>

#include "fuzzsupport.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::enterScratchDirectory();
    rv::fuzz::writeFile(rv::kSettingsFileName, data, size);
    rv::Storage storage;   // the real disk
    rv::Settings s;
    FUZZ_CHECK(rv::loadSettings(storage, s));
    FUZZ_CHECK(s.PathToTW.size() <= 79);
    FUZZ_CHECK(s.RacePassword.size() <= 8);
    FUZZ_CHECK(s.InitialShipClass >= 1 && s.InitialShipClass <= 19);
    FUZZ_CHECK(s.BestShipClass >= 1 && s.BestShipClass <= 19);
    FUZZ_CHECK(s.AllowAllToPlay <= 6);
    FUZZ_CHECK(static_cast<int>(s.DroppedFighterMode) <= 2);
    // A second read of the same file gives the same record (no state kept between reads);
    // the "R" day lists draw from the random source, so they are left out.
    rv::Settings again;
    FUZZ_CHECK(rv::loadSettings(storage, again));
    again.runToday = s.runToday;
    again.restockToday = s.restockToday;
    FUZZ_CHECK(again == s);
    return 0;
}
