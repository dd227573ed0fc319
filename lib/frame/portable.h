// The calls that differ between POSIX systems and Windows, each given once here so that the
// rest of the code is the same on both: positioned reads and writes of a file, its flush to
// the disk, a rename that replaces, the local time, the console and the interrupts.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace rv {

// open(2) for the record and text layers: always binary (no line-end or Ctrl-Z translation)
// and never inherited by a program this one starts.
int openNative(const char* path, int flags, int mode);
// One positioned read or write of the whole size (pread/pwrite); the file offset that
// sequential reads and writes use is not promised to stay where it was.
ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset);
ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset);
// Forces what was written through fd to the disk (fsync).
int flushToDisk(int fd);
// Renames from to to, replacing a file already under the name to (rename(2)).
int replaceName(const char* from, const char* to);

// The local date and time of t; false when the system cannot tell it.
bool localTime(std::time_t t, std::tm& local);

// True when the stream is an interactive console or terminal (not a file, a pipe or the null
// device).
bool isTerminal(std::FILE* stream);
// Prepares standard output for the console writer: binary, so that the writer's own line
// ends pass unchanged. True when standard output is a console that shows ANSI colour and
// cursor sequences (on Windows, once its virtual-terminal mode is on).
bool prepareStandardOutput();
// Writes UTF-8 text to the stream: on a Windows console through the wide-character call, so
// that every character shows as itself whatever the console's code page; elsewhere as bytes.
void writeScreenText(std::FILE* stream, std::string_view utf8);

// Calls onInterrupt from the interrupt (or console event) with SIGINT for Ctrl-C and SIGTERM
// for a request to end (SIGTERM; on Windows the console's close, logoff and shutdown
// events); raise(SIGINT) and raise(SIGTERM) reach it on both. A read waiting for the
// operator returns early instead of holding it. A closed output pipe does not end the
// program: the writes to it fail.
void catchInterrupts(void (*onInterrupt)(int signal));

}  // namespace rv
