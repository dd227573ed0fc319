#include "storage/filememory.h"

#include "frame/portable.h"

namespace rv::stored {

namespace {

// Address space, not memory: pages are only made where a file is read. Larger than any game's
// files together; a file that no longer fits goes to the heap.
constexpr std::size_t kReserved = std::size_t{1} << 30;
constexpr std::size_t kAlignment = 4096;

// Under AddressSanitizer every file goes to the heap, where a read past a file's bytes is caught
// (the stretch has no guard between one file and the next).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBulkMemory = false;
#else
constexpr bool kBulkMemory = true;
#endif

}  // namespace

FileMemory::~FileMemory() { releaseBulkMemory(start, capacity); }

std::shared_ptr<std::uint8_t> takeFileMemory(std::shared_ptr<FileMemory>& memory, std::size_t size) {
    if (!memory) {
        memory = std::make_shared<FileMemory>();
        memory->start = kBulkMemory ? reserveBulkMemory(kReserved) : nullptr;
        memory->capacity = memory->start != nullptr ? kReserved : 0;
    }
    FileMemory& m = *memory;
    if (size == 0 || m.start == nullptr || size > m.capacity - m.used) return nullptr;
    std::uint8_t* const at = m.start + m.used;
    m.used += (size + kAlignment - 1) / kAlignment * kAlignment;
    if (m.used > m.capacity) m.used = m.capacity;
    return std::shared_ptr<std::uint8_t>(memory, at);
}

}  // namespace rv::stored
