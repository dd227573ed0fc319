/*
 * Handles a pending interrupt before yielding the processor, so a stop does not wait out another
 * time slice.
 */
#include "frame/checkpoint.h"

#include <sched.h>

#include "frame/program.h"

namespace rv {
namespace {

bool timeSlicesEnabled = false;

}  // namespace

void setTimeSlicesEnabled(bool enabled) { timeSlicesEnabled = enabled; }

void betweenRecords() {
    stopIfInterrupted();
    if (timeSlicesEnabled) sched_yield();
}

}  // namespace rv
