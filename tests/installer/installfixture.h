// Helpers of the installer tests: small universes, an in-process session over a fixture
// directory, and the screen lines an in-process stage wrote.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/console_capture.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "navigation/navigation.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv::test {

// Sectors 1..count joined in a chain (s to s + 1), sector 1 the only FedSpace start; the three
// special sectors are 2, 3 and 4, inside FedSpace.
inline HostFixture chainUniverse(std::size_t count) {
    std::vector<std::pair<std::int16_t, std::int16_t>> links;
    for (std::size_t s = 1; s < count; ++s)
        links.emplace_back(static_cast<std::int16_t>(s), static_cast<std::int16_t>(s + 1));
    HostFixture f;
    f.config = makeConfig(1000, 100, static_cast<std::uint16_t>(count));
    f.config.setSpecialSector1(2);
    f.config.setSpecialSector2(3);
    f.config.setSpecialSector3(4);
    f.sectors = makeUniverse(count, links);
    return f;
}

inline void nameSectors(HostFixture& f, std::size_t first, std::size_t last, const std::string& nebula) {
    for (std::size_t s = first; s <= last; ++s) f.sectors.at(s).setNebula(nebula);
}

// One installer stage run in-process on a fixture directory, its screen lines captured.
struct InstallerSession {
    TempDir dir;
    GameSession game;
    Settings settings;
    Navigation nav;
    ConsoleCapture screen{false};

    void open(const HostFixture& f) {
        writeHostDirectory(f, dir.path);
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        screen.take();
    }
    std::vector<std::string> lines() { return splitLines(screen.take()); }
    fs::path file(const std::string& name) const { return dir.path / name; }
};

// The progress-line mark as the plain console shows it.
inline const std::string kMark = "\xC2\xBB";

}  // namespace rv::test
