// Multitasker support: no multitasker exists on this platform; giving the rest of a time
// slice back is sched_yield, done only while EnableTimeSlices is yes.
#include <sched.h>

#include "frame/banner.h"
#include "frame/program.h"

namespace rv {
namespace {

bool timeSlicesEnabled = false;

}  // namespace

void detectMultitasker() {}

void setTimeSlicesEnabled(bool enabled) { timeSlicesEnabled = enabled; }

void releaseTimeSlice() {
    stopIfInterrupted();  // the long loops call this between two records
    if (timeSlicesEnabled) sched_yield();
}

}  // namespace rv
