// The floor of the whole-program benchmarks: what reading a game once costs, and nothing else.
// Opens the nine game files in DIR and reads every record of each once, one pread a record.
//
//   floor_readgame DIR
//
// It uses nothing of the programs but the record sizes, so that it measures the system and not
// the programs' file layer. Exit code 0, or 1 when a file cannot be opened or read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"

namespace {

struct GameFileShape {
    const char* name;
    std::size_t recordSize;
};

constexpr GameFileShape kGameFiles[] = {
    {"TWCFIG.DAT", rv::ConfigRecord::size}, {"TWUSER.DAT", rv::UserRecord::size},
    {"TWSHIP.DAT", rv::ShipRecord::size},   {"TWPLAN.DAT", rv::PlanetRecord::size},
    {"TWSECT.DAT", rv::SectorRecord::size}, {"TWPORT.DAT", rv::PortRecord::size},
    {"TWCORP.DAT", rv::CorpRecord::size},   {"TWSMF.DAT", rv::MessageRecord::size},
    {"TWOPENG.DAT", rv::JournalRecord::size},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: floor_readgame DIR\n", stderr);
        return 2;
    }
    long long records = 0;
    std::vector<unsigned char> record;
    for (const GameFileShape& f : kGameFiles) {
        const std::string path = std::string(argv[1]) + "/" + f.name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            std::perror(path.c_str());
            return 1;
        }
        record.resize(f.recordSize);
        const off_t count = st.st_size / static_cast<off_t>(f.recordSize);
        for (off_t k = 0; k < count; ++k)
            if (::pread(fd, record.data(), f.recordSize, k * static_cast<off_t>(f.recordSize)) !=
                static_cast<ssize_t>(f.recordSize)) {
                std::perror(path.c_str());
                return 1;
            }
        records += count;
        ::close(fd);
    }
    std::printf("%lld records\n", records);
    return 0;
}
