// The run log RAVUVADU.LOG: header, lines, closing line; and the elapsed-time report.
#pragma once
#include <string>

namespace rv {

inline constexpr const char* kLogFileName = "RAVUVADU.LOG";

struct LogOptions {
    bool enableLogging = true;  // EnableLogging
    bool ansiInLog = true;      // ANSIInLog
};
void setLogOptions(LogOptions options);
const LogOptions& logOptions();

// Opens the log (fresh: created empty, else appended to) and writes its three header lines
// with the given game date and time texts.
void openLog(const std::string& name, bool fresh, const std::string& gameDate, const std::string& gameTime);
void closeLog();
bool logIsOpen();
// Adds to the log (without colour sequences when ansiInLog is off); 0 when taken, else an I/O
// code that no caller needs to examine. The lines gather in memory and reach the file in one
// write at the next step that a kill would leave a trace of: a line sent to the screen at once
// (a terminal), a prompt, the run's commit (writeGatheredLog), the log's close; and whenever a
// large piece has gathered.
int writeLogLine(const std::string& text, bool newline);
// Sends the gathered lines to the file, whole; 0 when written (or none were waiting).
int writeGatheredLog();

void startElapsedClock();   // startTime := readTimer()
std::string elapsedText(double ms);   // the elapsed-time line for a run of ms milliseconds
void reportElapsed();

}  // namespace rv
