// The run log: a UTF-8 text file with CR LF line ends, opened once per run, and the
// elapsed-time report that ends every run.
#include "frame/runlog.h"

#include <cstdint>
#include <cstdio>

#include "frame/clock.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"

namespace rv {
namespace {

constexpr int kFileNotOpen = 103;
constexpr int kWriteFailed = 101;

LogOptions options;
std::FILE* logFile = nullptr;
std::uint32_t startTime = 0;

}  // namespace

void setLogOptions(LogOptions o) { options = o; }
const LogOptions& logOptions() { return options; }

bool logIsOpen() { return logFile != nullptr; }

int writeLogLine(const std::string& text, bool newline) {
    if (!logFile) return kFileNotOpen;
    std::string t = cp437ToUtf8(options.ansiInLog ? text : stripAnsi(text));
    if (newline) t += "\r\n";
    bool ok = std::fwrite(t.data(), 1, t.size(), logFile) == t.size();
    // The log reaches the disk a whole line at a time.
    if (newline) ok = std::fflush(logFile) == 0 && ok;
    return ok ? 0 : kWriteFailed;
}

void openLog(const std::string& name, bool fresh, const std::string& gameDate, const std::string& gameTime) {
    if (logFile) std::fclose(logFile);
    logFile = fresh ? nullptr : openStreamNative(name.c_str(), "ab");
    if (!logFile) logFile = openStreamNative(name.c_str(), "wb");
    if (!logFile) return;
    writeLogLine(lightBlue() + separatorLine(), true);
    writeLogLine(yellow() + gameDate + green() + " - " + yellow() + gameTime, true);
    writeLogLine(lightBlue() + separatorLine(), true);
}

void closeLog() {
    if (!logFile) return;
    writeLogLine(lightBlue() + separatorLine() + lightGrey(), true);
    std::fclose(logFile);
    logFile = nullptr;
}

void startElapsedClock() { startTime = readTimer(); }

std::string elapsedText(double ms) {
    return red() + kArrow + " Elapsed Time: " + lightRed() + trimBoth(formatReal(ms, 10, 2)) + red() +
           " milliseconds...";
}

void reportElapsed() {
    std::uint32_t stop = readTimer();
    writeLine(elapsedText(elapsedMs(startTime, stop)), true, true);
}

}  // namespace rv
