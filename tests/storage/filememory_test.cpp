// The memory the run's files are read into: each file gets room of its own, the rooms never
// overlap, and a room stays usable for as long as something holds it, after the store that
// handed it out has let the memory go.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "storage/filememory.h"

namespace rv::stored {
namespace {

TEST(FileMemory, RoomsOfTheirOwnThatOutliveTheStore) {
    auto memory = std::make_shared<std::shared_ptr<FileMemory>>();
    const std::vector<std::size_t> sizes{354, 2853426, 1, 4096, 4097, 688172};
    std::vector<std::shared_ptr<std::uint8_t>> rooms;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        rooms.push_back(takeFileMemory(*memory, sizes[i]));
        if (!rooms.back()) GTEST_SKIP() << "no bulk memory here (or a sanitizer build)";
        std::memset(rooms.back().get(), static_cast<int>(i + 1), sizes[i]);
    }
    EXPECT_EQ(takeFileMemory(*memory, 0), nullptr);
    memory.reset();   // the store goes; the files' bytes stay with whoever holds them
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::uint8_t* room = rooms[i].get();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % 4096, 0u) << i;
        for (std::size_t at : {std::size_t{0}, sizes[i] / 2, sizes[i] - 1}) EXPECT_EQ(room[at], i + 1) << i << " " << at;
    }
}

}  // namespace
}  // namespace rv::stored
