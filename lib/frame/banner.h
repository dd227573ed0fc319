// The banner at the top of every batch program's screen, and the multitasker support.
#pragma once

namespace rv {

void showBanner(bool installerTitle);

// Multitaskers never exist here: detection finds plain DOS; releaseTimeSlice yields the
// processor when EnableTimeSlices is yes.
void detectMultitasker();
void setTimeSlicesEnabled(bool enabled);
void releaseTimeSlice();

}  // namespace rv
