// The run log: a UTF-8 text file with CR LF line ends, opened once per run, its lines gathered
// and written in one piece at each step a kill would leave a trace of; and the
// elapsed-time report that ends every run.
#include "frame/runlog.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/clock.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"

namespace rv {
namespace {

constexpr int kFileNotOpen = 103;
constexpr int kWriteFailed = 101;

// A piece of the log this large is written at once, whatever comes next.
constexpr std::size_t kGatheredLog = 64 * 1024;

LogOptions options;
std::FILE* logFile = nullptr;
std::string gathered;   // lines not yet written
std::uint32_t startTime = 0;

}  // namespace

void setLogOptions(LogOptions o) { options = o; }
const LogOptions& logOptions() { return options; }

bool logIsOpen() { return logFile != nullptr; }

int writeGatheredLog() {
    if (!logFile || gathered.empty()) return 0;
    const bool ok = std::fwrite(gathered.data(), 1, gathered.size(), logFile) == gathered.size();
    gathered.clear();
    return std::fflush(logFile) == 0 && ok ? 0 : kWriteFailed;
}

int writeLogLine(const std::string& text, bool newline) {
    if (!logFile) return kFileNotOpen;
    if (options.ansiInLog)
        appendUtf8(gathered, text);
    else
        appendUtf8(gathered, stripAnsi(text));
    if (newline) gathered += "\r\n";
    return gathered.size() >= kGatheredLog ? writeGatheredLog() : 0;
}

void openLog(const std::string& name, bool fresh, const std::string& gameDate, const std::string& gameTime) {
    if (logFile) {
        writeGatheredLog();
        std::fclose(logFile);
    }
    logFile = fresh ? nullptr : openStreamNative(name.c_str(), "ab");
    if (!logFile) logFile = openStreamNative(name.c_str(), "wb");
    if (!logFile) return;
    // The gathered lines are the buffer: each piece goes out in one write.
    std::setvbuf(logFile, nullptr, _IONBF, 0);
    writeLogLine(lightBlue() + separatorLine(), true);
    writeLogLine(yellow() + gameDate + green() + " - " + yellow() + gameTime, true);
    writeLogLine(lightBlue() + separatorLine(), true);
    writeGatheredLog();   // a log opened shows its run's header at once
}

void closeLog() {
    if (!logFile) return;
    writeLogLine(lightBlue() + separatorLine() + lightGrey(), true);
    writeGatheredLog();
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
