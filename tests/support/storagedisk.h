// A test's disk beneath a storage: the fault wrapper or the in-memory disk in place of the one
// the storage had, for as long as the guard lives.
#pragma once
#include "storage/storage.h"

namespace rv::test {

class DiskBeneath {
public:
    DiskBeneath(Storage& storage, Disk& disk) : storage(storage), previous(storage.disk) { storage.disk = &disk; }
    ~DiskBeneath() { storage.disk = previous; }
    DiskBeneath(const DiskBeneath&) = delete;
    DiskBeneath& operator=(const DiskBeneath&) = delete;

private:
    Storage& storage;
    Disk* previous;
};

}  // namespace rv::test
