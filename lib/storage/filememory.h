// The memory a run's files are read into: one stretch reserved at the first file, handed out
// from its start a file at a time and given back whole when the last file read into it is let
// go. The system backs it with large pages where it can, so that reading the whole game costs a
// few page faults instead of one for every 4 KiB of it; where it cannot, or the stretch is
// full, a file is read into the heap as before. Internal to the store.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace rv::stored {

struct FileMemory {
    unsigned char* start = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;

    FileMemory() = default;
    FileMemory(const FileMemory&) = delete;
    FileMemory& operator=(const FileMemory&) = delete;
    ~FileMemory();
};

// Room for `size` bytes in the run's file memory, made on first use, kept alive by the pointer
// returned (which shares ownership of the whole stretch); null when it has none to give.
std::shared_ptr<std::uint8_t> takeFileMemory(std::shared_ptr<FileMemory>& memory, std::size_t size);

}  // namespace rv::stored
