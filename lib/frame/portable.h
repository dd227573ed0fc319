// The calls that differ between POSIX systems and Windows, each given once here so that the
// rest of the code is the same on both: the command line, files opened, examined, listed,
// renamed and deleted by name, positioned reads and writes of a file, its flush to the disk,
// disk space reserved, a directory's flush and its run lock, the local time, the console and
// the interrupts.
//
// Every path here, and so everywhere in the code, is UTF-8 text. Windows is given its wide
// (UTF-16) names, so that a directory such as C:\Users\Jürgen works whatever the system's
// ANSI code page; text that is not UTF-8 (a settings file saved in that code page) is read in
// the code page.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

// Replaces the program's arguments by the same arguments as UTF-8 text (on Windows read
// again from the wide command line, which holds every letter); once, first thing in main.
void readArgumentsAsUtf8(int& argc, char**& argv);

// A std::filesystem path of UTF-8 text and back: std::filesystem's own narrow conversions
// follow the C library's locale on Windows, which knows no more than the ANSI code page.
std::filesystem::path pathOf(const std::string& utf8);
std::string textOf(const std::filesystem::path& path);
// The current directory; "" when it cannot be told.
std::string currentDirectory();

// What stat(2) tells of a named file.
struct PathStatus {
    bool directory = false;
    bool regular = false;
    unsigned mode = 0;   // the permission bits
    long long size = 0;
};
// 0, or -1 with errno (ENOENT for no such file or directory).
int statPath(const char* path, PathStatus& status);
// Every name in the directory ("" for the current one) as the system lists it, "." and ".."
// among them; false with errno when it cannot be listed.
bool listDirectory(const char* directory, std::vector<std::string>& names);
// fopen(3), the mode as fopen takes it.
std::FILE* openStreamNative(const char* path, const char* mode);
// unlink(2).
int deleteName(const char* path);

// open(2) for the record and text layers: always binary (no line-end or Ctrl-Z translation)
// and never inherited by a program this one starts.
int openNative(const char* path, int flags, int mode);
// One positioned read or write of the whole size (pread/pwrite); the file offset that
// sequential reads and writes use is not promised to stay where it was.
ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset);
ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset);
// Forces what was written through fd to the disk (fsync).
int flushToDisk(int fd);
// Forces the files and the directories' entries to the disk together where the system can (the
// writeback of every file started before the first wait, so that the disk serves them at once
// rather than one after the other; no thread is started). The index of the first that failed
// (the files counted first, then the directories), with errno, or -1 when all did.
long flushAllToDisk(const std::vector<int>& fds, const std::vector<std::string>& directories);

// A stretch of `size` bytes of fresh memory for data filled once and kept to the end (the files
// a run reads whole), which the system backs with large pages where it offers them: filling it
// then takes a few page faults rather than one for every 4 KiB, and giving it back is as cheap.
// Null where the system has no such memory or refuses the stretch: the caller uses the heap.
unsigned char* reserveBulkMemory(std::size_t size);
void releaseBulkMemory(unsigned char* start, std::size_t size);
// stat(2) of a file or directory by name.
int statPath(const std::string& path, struct stat& info);
// The names a directory holds ("" for the current one), "." and ".." left out; false with errno
// set when it cannot be listed.
bool listDirectoryNames(const std::string& directory, std::vector<std::string>& names);
// Deletes a file (unlink(2)).
int removeName(const std::string& path);
// A stream on a file (fopen).
std::FILE* openStreamNative(const std::string& path, const char* mode);
// Renames from to to, replacing a file already under the name to (rename(2)).
int replaceName(const char* from, const char* to);

// Reserves disk blocks for `size` bytes from `from` without changing the file's size, so that
// a full disk fails here: -1 with errno for a disk that has no room, 0 when reserved and where
// the file system cannot reserve at all.
int reserveSpace(int fd, off_t from, off_t size);
// The largest size a file of this process may reach; -1 when unlimited.
long long processFileSizeLimit();
// Flushes a directory's entries (new, renamed and deleted names) to the disk; 0 where the file
// system cannot or need not (on Windows its journal keeps them).
int flushDirectory(const char* directory);
// True when a new file could be made in the directory now (the system's own answer, as
// creating one would give it); false with errno set otherwise.
bool directoryTakesNewFiles(const char* directory);
// Ends this process at once, as a power cut would stop it: nothing more is written.
[[noreturn]] void killThisProcess();

// A directory held open for its run lock, and what tells it from any other directory.
struct DirectoryHandle {
    std::string path;
    long long native = -1;   // the open directory
    long long lock = -1;     // the lock's own handle, where it needs one
    unsigned long long device = 0, node = 0;
};
// Opens the directory ("" for the current one); false when it cannot be opened.
bool openDirectory(const char* directory, DirectoryHandle& handle);
// Takes the directory's lock, exclusive among the processes that take it this way and gone
// with the handle or the process (flock; on Windows an open that shares no writing). False
// only when another process holds it.
bool lockDirectory(DirectoryHandle& handle);
void closeDirectory(DirectoryHandle& handle);

// The local date and time of t; false when the system cannot tell it.
bool localTime(std::time_t t, std::tm& local);

// True when the stream is an interactive console or terminal (not a file, a pipe or the null
// device).
bool isTerminal(std::FILE* stream);
// Prepares standard output for the console writer: binary, so that the writer's own line
// ends pass unchanged. True when standard output is a console that shows ANSI colour and
// cursor sequences (on Windows, once its virtual-terminal mode is on).
bool prepareStandardOutput();
// Standard output and standard error in binary mode, so that every line a program or tool
// writes ends in LF alone, as on POSIX systems, where this does nothing (Windows' text mode
// would add a CR). Called before anything is written.
void useBinaryStandardStreams();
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
