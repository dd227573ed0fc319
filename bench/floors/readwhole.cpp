// The floor of the whole-program benchmarks at its lowest: what looking at a whole game costs
// when each file is read at once. Opens the nine game files in DIR and reads each whole with
// one pread into a buffer of its size.
//
//   floor_readwhole DIR
//
// It uses nothing of the programs but the files' names, so that it measures the system and not
// the programs' file layer. Exit code 0, or 1 when a file cannot be opened or read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kGameFiles[] = {"TWCFIG.DAT", "TWUSER.DAT", "TWSHIP.DAT", "TWPLAN.DAT", "TWSECT.DAT",
                                      "TWPORT.DAT", "TWCORP.DAT", "TWSMF.DAT",  "TWOPENG.DAT"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: floor_readwhole DIR\n", stderr);
        return 2;
    }
    long long bytes = 0;
    std::vector<unsigned char> content;
    for (const char* name : kGameFiles) {
        const std::string path = std::string(argv[1]) + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            std::perror(path.c_str());
            return 1;
        }
        const auto size = static_cast<std::size_t>(st.st_size);
        content.resize(size);
        if (size > 0 && ::pread(fd, content.data(), size, 0) != static_cast<ssize_t>(size)) {
            std::perror(path.c_str());
            return 1;
        }
        bytes += st.st_size;
        ::close(fd);
    }
    std::printf("%lld bytes\n", bytes);
    return 0;
}
