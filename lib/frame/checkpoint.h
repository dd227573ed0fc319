// The check point that the long loops pass once per record visited, between two records: a
// deferred Ctrl-C or SIGTERM ends the program there (never inside a record write), and, while
// EnableTimeSlices is yes, the rest of the time slice is given back to the system.
#pragma once

namespace rv {

void betweenRecords();
// Whether betweenRecords yields the processor: EnableTimeSlices, once the settings are read.
void setTimeSlicesEnabled(bool enabled);

}  // namespace rv
