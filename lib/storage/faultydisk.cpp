/*
 * Counts operations and compares the count with the armed numbers before each one goes ahead.
 */
#include "storage/faultydisk.h"

#include "frame/portable.h"

namespace rv {

void FaultyDisk::failAt(std::int64_t at, int e) {
    count = 0;
    failing = at;
    error = e;
    kill = false;
    hit = {};
}

void FaultyDisk::killAt(std::int64_t at) {
    failAt(at, 0);
    kill = true;
}

void FaultyDisk::hookAt(std::int64_t at, void (*h)()) {
    count = 0;
    hooked = h == nullptr ? 0 : at;
    hook = h;
}

int FaultyDisk::operationFault(FileOperation op, const std::string& path) {
    ++count;
    // The hook comes before the fault test, so both can act on one operation, but arming either
    // restarts the count they share.
    if (hook != nullptr && count == hooked) hook();
    if (failing == 0 || count != failing) return 0;
    hit = {true, op, path};
    if (kill) killThisProcess();
    return error;
}

}  // namespace rv
