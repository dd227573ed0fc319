// The floor of the course-search benchmark: what plotting one course from the game's files costs
// at the least. Reads TWCFIG.DAT and TWSECT.DAT once each, builds the warp table and runs a
// plain breadth-first search from FROM to TO, printing the number of hops.
//
//   floor_bfs DIR FROM TO
//
// No hop limit, no course written out, no tie-break rule: less than any course search of the
// programs does. Exit code 0 reached, 1 not reached or a file that cannot be read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostfiles/record.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/userrecord.h"

namespace {

// The whole file in one read.
bool readWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const bool whole = ::pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return whole;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: floor_bfs DIR FROM TO\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<unsigned char> config, sectors;
    if (!readWhole(dir + "/TWCFIG.DAT", config) || config.size() < rv::ConfigRecord::size ||
        !readWhole(dir + "/TWSECT.DAT", sectors))
        return 1;
    const std::size_t size = rv::SectorRecord::size;
    const int count = rv::loadLE<std::uint16_t>(config.data() + rv::ConfigLayout::sectorCount.offset);
    if (sectors.size() / size <= static_cast<std::size_t>(count)) return 1;
    const int from = std::atoi(argv[2]), to = std::atoi(argv[3]);
    if (from < 1 || from > count || to < 1 || to > count) return 2;

    std::vector<std::int16_t> warps(static_cast<std::size_t>(count + 1) * 6);
    for (int s = 1; s <= count; ++s)
        for (int slot = 0; slot < 6; ++slot)
            warps[static_cast<std::size_t>(s * 6 + slot)] = rv::loadLE<std::int16_t>(
                sectors.data() + static_cast<std::size_t>(s) * size + rv::SectorLayout::warp1.offset + 2u * slot);

    std::vector<int> hops(static_cast<std::size_t>(count + 1), -1), queue{from};
    hops[static_cast<std::size_t>(from)] = 0;
    for (std::size_t head = 0; head < queue.size() && hops[static_cast<std::size_t>(to)] < 0; ++head) {
        const int s = queue[head];
        for (int slot = 0; slot < 6; ++slot) {
            const int t = warps[static_cast<std::size_t>(s * 6 + slot)];
            if (t < 1 || t > count || hops[static_cast<std::size_t>(t)] >= 0) continue;
            hops[static_cast<std::size_t>(t)] = hops[static_cast<std::size_t>(s)] + 1;
            queue.push_back(t);
        }
    }
    std::printf("%d\n", hops[static_cast<std::size_t>(to)]);
    return hops[static_cast<std::size_t>(to)] >= 0 ? 0 : 1;
}
