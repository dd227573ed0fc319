#include "frame/portable.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

#include <string>
#else
#include <dirent.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#endif

namespace rv {

#ifdef _WIN32

namespace {

// The handle still belongs to the descriptor and must not be closed on its own. A bad descriptor
// gives INVALID_HANDLE_VALUE, which callers test for.
HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// UTF-8 text as Windows spells it; text that is not UTF-8 in the ANSI code page.
std::wstring wideOf(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    UINT page = CP_UTF8;
    int length = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        page = CP_ACP;
        length = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(page, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Of(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// The errno of a failed Windows call, as the C runtime maps the same errors.
int errnoOf(DWORD error) {
    // Several Windows codes fold into one errno, so a caller testing for ENOSPC catches both
    // disk-full codes. Whatever is not listed becomes EIO, so a failure always carries some
    // nonzero errno.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return ENOSPC;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    default: return EIO;
    }
}

// Windows takes the offset in two 32-bit halves: 0x140000000 (5 GiB) becomes Offset 0x40000000 and
// OffsetHigh 1.
OVERLAPPED at(off_t offset) {
    OVERLAPPED o{};
    const auto where = static_cast<unsigned long long>(offset);
    o.Offset = static_cast<DWORD>(where & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(where >> 32);
    return o;
}

// One read or write through the file's handle at the offset (the file offset moves with it);
// the end of the file reads as 0 bytes.
template <typename Transfer>
ssize_t transferAt(int fd, off_t offset, Transfer transfer) {
    const HANDLE h = handleOf(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    OVERLAPPED o = at(offset);
    DWORD done = 0;
    // The transfer returns zero on failure, as ReadFile and WriteFile do. On success the count may
    // be smaller than asked for, and it is passed on as it is.
    if (transfer(h, &done, &o) == 0) {
        const DWORD error = GetLastError();
        // With an offset given, a read at or past the end fails with this code instead of
        // succeeding with a count of 0. It is turned into the 0 that pread would return.
        if (error == ERROR_HANDLE_EOF) return 0;
        errno = errnoOf(error);
        return -1;
    }
    return static_cast<ssize_t>(done);
}

// GetConsoleMode fails for files and pipes, so its success doubles as the test for a real console.
// The mode is meaningful only when the result is true.
bool consoleMode(std::FILE* stream, DWORD& mode) {
    const HANDLE h = handleOf(_fileno(stream));
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

void (*interruptHandler)(int) = nullptr;

// A signal raised inside the program (raise), as on POSIX systems; the runtime resets the
// handler before calling it.
extern "C" void onRaisedSignal(int signal) {
    std::signal(signal, onRaisedSignal);
    if (interruptHandler != nullptr) interruptHandler(signal);
}

// Windows calls this on a thread of its own, so the handler runs beside the program's code rather
// than in place of it. FALSE passes the event on to the next registered handler.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (interruptHandler == nullptr) return FALSE;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: interruptHandler(SIGINT); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The process ends as soon as this returns: wait instead, while the program reaches
        // its next check point and ends there, as after SIGTERM.
        interruptHandler(SIGTERM);
        Sleep(INFINITE);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void readArgumentsAsUtf8(int& argc, char**& argv) {
    // Kept for the whole run, as the system keeps the arguments main was given.
    static std::vector<std::string> text;
    static std::vector<char*> pointers;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return;
    text.clear();
    for (int i = 0; i < count; ++i) text.push_back(utf8Of(wide[i]));
    LocalFree(wide);
    pointers.clear();
    for (std::string& t : text) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    argc = count;
    argv = pointers.data();
}

std::string currentDirectory() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring wide(length, L'\0');
    const DWORD got = GetCurrentDirectoryW(length, wide.data());
    if (got == 0 || got >= length) return {};
    wide.resize(got);
    return utf8Of(wide);
}

int statPath(const char* path, PathStatus& status) {
    struct _stat64 info {};
    if (::_wstat64(wideOf(path).c_str(), &info) != 0) return -1;
    status.directory = (info.st_mode & _S_IFMT) == _S_IFDIR;
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.mode = info.st_mode & 07777;
    status.size = info.st_size;
    return 0;
}

bool listDirectory(const char* directory, std::vector<std::string>& names) {
    std::wstring pattern = wideOf(*directory == '\0' ? "." : directory);
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE h = FindFirstFileW(pattern.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;   // a drive's root with nothing in it
        errno = errnoOf(error);
        return false;
    }
    do {
        names.push_back(utf8Of(found.cFileName));
    } while (FindNextFileW(h, &found) != 0);
    const DWORD error = GetLastError();
    FindClose(h);
    if (error == ERROR_NO_MORE_FILES) return true;
    errno = errnoOf(error);
    return false;
}

std::FILE* openStreamNative(const char* path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(wideOf(path).c_str(), wideMode.c_str());
}

int deleteName(const char* path) { return ::_wunlink(wideOf(path).c_str()); }

int openNative(const char* path, int flags, int mode) {
    return ::_wopen(wideOf(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}

ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) {
    return transferAt(fd, offset, [&](HANDLE h, DWORD* done, OVERLAPPED* at) {
        return ReadFile(h, dest, static_cast<DWORD>(size), done, at);
    });
}

ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) {
    return transferAt(fd, offset, [&](HANDLE h, DWORD* done, OVERLAPPED* at) {
        return WriteFile(h, src, static_cast<DWORD>(size), done, at);
    });
}

int flushToDisk(int fd) { return ::_commit(fd); }

// Returns the index of the first descriptor that failed, with errno from its flush, or -1 when all
// went through: for three descriptors with the second failing, 1. Those after the failed one are
// not flushed.
long flushAllToDisk(const std::vector<int>& fds, const std::vector<std::string>& directories) {
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (flushToDisk(fds[i]) != 0) return static_cast<long>(i);
    (void)directories;   // NTFS's journal keeps a directory's entries
    return -1;
}

unsigned char* reserveBulkMemory(std::size_t) { return nullptr; }

void releaseBulkMemory(unsigned char*, std::size_t) {}

int replaceName(const char* from, const char* to) {
    const DWORD how = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(wideOf(from).c_str(), wideOf(to).c_str(), how) != 0) return 0;
    errno = errnoOf(GetLastError());
    return -1;
}

int reserveSpace(int fd, off_t from, off_t size) {
    const HANDLE h = handleOf(fd);
    LARGE_INTEGER current{};
    if (h == INVALID_HANDLE_VALUE || GetFileSizeEx(h, &current) == 0) return 0;
    // The reservation is measured from the start of the file: from 1000 with size 500 wants 1500
    // bytes, and a file of 2000 already has them.
    const long long wanted = static_cast<long long>(from) + static_cast<long long>(size);
    if (wanted <= current.QuadPart) return 0;
    // The allocation grows; the end of the file stays where it is.
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = wanted;
    if (SetFileInformationByHandle(h, FileAllocationInfo, &allocation, sizeof allocation) != 0) return 0;
    const DWORD error = GetLastError();
    // Only a full disk counts as a failure. Any other refusal is passed over, since the
    // reservation merely brings the lack of space to light before the writing starts.
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL) return 0;
    errno = ENOSPC;
    return -1;
}

long long processFileSizeLimit() { return -1; }

int flushDirectory(const char*) { return 0; }

bool directoryTakesNewFiles(const char* directory) {
    // A file made and gone at once: the directory's permissions give their own answer.
    std::string probe = *directory == '\0' ? std::string(".") : std::string(directory);
    probe += "\\ravuvadu-probe-" + std::to_string(GetCurrentProcessId()) + ".tmp";
    const HANDLE h = CreateFileW(wideOf(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        errno = error == ERROR_FILE_EXISTS ? EEXIST : errnoOf(error);
        return error == ERROR_FILE_EXISTS;
    }
    CloseHandle(h);
    return true;
}

// Ends at once, without destructors or flushing of buffered output. The code 137 is 128 + 9, the
// status a shell shows for a process ended by SIGKILL.
void killThisProcess() {
    TerminateProcess(GetCurrentProcess(), 137);
    std::_Exit(137);
}

bool openDirectory(const char* directory, DirectoryHandle& handle) {
    handle = {};
    handle.path = *directory == '\0' ? "." : directory;
    const HANDLE h = CreateFileW(wideOf(handle.path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info) == 0) {
        CloseHandle(h);
        return false;
    }
    handle.native = reinterpret_cast<long long>(h);
    handle.device = info.dwVolumeSerialNumber;
    handle.node = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

bool lockDirectory(DirectoryHandle& handle) {
    // Opened to add files while sharing no writing: a second such open fails, other programs
    // (a console whose directory it is, a listing) go on as before.
    const HANDLE h = CreateFileW(wideOf(handle.path).c_str(), FILE_ADD_FILE | SYNCHRONIZE,
                                 FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        handle.lock = reinterpret_cast<long long>(h);
        return true;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION) return true;   // not lockable: the run goes on
    errno = EWOULDBLOCK;
    return false;
}

// A value of -1 stands for a handle that was never opened. Closing the lock handle is what lets
// the next run in.
void closeDirectory(DirectoryHandle& handle) {
    for (long long h : {handle.lock, handle.native})
        if (h != -1) CloseHandle(reinterpret_cast<HANDLE>(h));
    handle = {};
}

bool localTime(std::time_t t, std::tm& local) { return localtime_s(&local, &t) == 0; }

bool isTerminal(std::FILE* stream) {
    DWORD mode = 0;
    return consoleMode(stream, mode);
}

void useBinaryStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool prepareStandardOutput() {
    // What is already buffered has to leave under the old mode. After the switch a CR LF goes out
    // as written, without a second CR.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    DWORD mode = 0;
    if (!consoleMode(stdout, mode)) return false;
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    return SetConsoleMode(handleOf(_fileno(stdout)), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// A console gets UTF-16, so the text does not depend on its code page; files and pipes get the
// UTF-8 bytes unchanged.
void writeScreenText(std::FILE* stream, std::string_view utf8) {
    DWORD mode = 0;
    if (utf8.empty() || !consoleMode(stream, mode)) {
        std::fwrite(utf8.data(), 1, utf8.size(), stream);
        return;
    }
    // The first call only counts the UTF-16 units, so that the buffer has the exact size for the
    // second.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    // Buffered text written earlier must appear first, since WriteConsoleW goes round the stream's
    // buffer.
    std::fflush(stream);
    const HANDLE h = handleOf(_fileno(stream));
    // The console may take only part of the text, so the rest is offered again. A call that takes
    // nothing ends the loop, which would otherwise never finish.
    for (std::size_t done = 0; done < wide.size();) {
        DWORD put = 0;
        if (WriteConsoleW(h, wide.data() + done, static_cast<DWORD>(wide.size() - done), &put, nullptr) == 0 || put == 0)
            return;
        done += put;
    }
}

void catchInterrupts(void (*onInterrupt)(int signal)) {
    // Set before anything is registered, so that no event arrives to find it null.
    interruptHandler = onInterrupt;
    std::signal(SIGINT, onRaisedSignal);
    std::signal(SIGTERM, onRaisedSignal);
    // Registered after the runtime's own handler, so asked first.
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

#else

namespace {

void (*interruptHandler)(int) = nullptr;

// The large page the bulk memory is aligned to and made of.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

extern "C" void onSignal(int signal) {
    if (interruptHandler != nullptr) interruptHandler(signal);
}

}  // namespace

void readArgumentsAsUtf8(int&, char**&) {}

std::string currentDirectory() {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string() : here.string();
}

int statPath(const char* path, PathStatus& status) {
    struct stat info {};
    if (::stat(path, &info) != 0) return -1;
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    status.mode = info.st_mode & 07777;
    status.size = static_cast<long long>(info.st_size);
    return 0;
}

bool listDirectory(const char* directory, std::vector<std::string>& names) {
    DIR* dir = ::opendir(*directory == '\0' ? "." : directory);
    if (dir == nullptr) return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

std::FILE* openStreamNative(const char* path, const char* mode) { return std::fopen(path, mode); }

int deleteName(const char* path) { return ::unlink(path); }

int openNative(const char* path, int flags, int mode) {
    return ::open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
}

// Unlike the Windows side, pread and pwrite leave the descriptor's file offset where it was.
ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) { return ::pread(fd, dest, size, offset); }

ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) { return ::pwrite(fd, src, size, offset); }

// The data and the size reach the disk; the times may follow later.
int flushToDisk(int fd) { return ::fdatasync(fd); }

// The writeback of every file is started first (sync_file_range, where the system has it), so
// that the disk serves them together; then each file is flushed in turn, waiting only for what is
// still under way, then each directory. No thread is started: the waits overlap in the disk, not
// in the process.
long flushAllToDisk(const std::vector<int>& fds, const std::vector<std::string>& directories) {
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a start: a failure here shows again in the file's own flush.
    for (int fd : fds) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (flushToDisk(fds[i]) != 0) return static_cast<long>(i);
    for (std::size_t i = 0; i < directories.size(); ++i)
        if (flushDirectory(directories[i].c_str()) != 0) return static_cast<long>(fds.size() + i);
    return -1;
}

unsigned char* reserveBulkMemory(std::size_t size) {
    if (sizeof(void*) < 8 || size == 0) return nullptr;
    // Address space only (no pages until touched, none set aside), aligned to the large page
    // so that every large page of it is whole.
    size = (size + kLargePage - 1) & ~(kLargePage - 1);
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const raw = static_cast<unsigned char*>(mapped);
    const std::size_t head = (kLargePage - reinterpret_cast<std::uintptr_t>(raw) % kLargePage) % kLargePage;
    if (head > 0) ::munmap(raw, head);
    ::munmap(raw + head + size, kLargePage - head);
#ifdef MADV_HUGEPAGE
    ::madvise(raw + head, size, MADV_HUGEPAGE);   // only advice: small pages serve where refused
#endif
    return raw + head;
}

void releaseBulkMemory(unsigned char* start, std::size_t size) {
    if (start == nullptr) return;
    ::munmap(start, (size + kLargePage - 1) & ~(kLargePage - 1));
}

int replaceName(const char* from, const char* to) { return std::rename(from, to); }

int reserveSpace(int fd, off_t from, off_t size) {
#ifdef FALLOC_FL_KEEP_SIZE
    // The space is set aside without moving the end of the file. Only the four errors named here
    // are failures; a file system that cannot reserve at all counts as success, and its writes
    // tell later.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, from, size) != 0 &&
        (errno == ENOSPC || errno == EFBIG || errno == EDQUOT || errno == EIO))
        return -1;
#else
    (void)fd;
    (void)from;
    (void)size;
#endif
    return 0;
}

long long processFileSizeLimit() {
    struct rlimit limit {};
    // No limit and a limit that cannot be read both give -1.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return static_cast<long long>(limit.rlim_cur);
}

int flushDirectory(const char* directory) {
    const int fd = ::open(*directory == '\0' ? "." : directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    // Some file systems cannot flush a directory; its entries then reach the disk with the files.
    const int result = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : -1;
    // close may change errno, so the flush's own error is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

// Adding an entry needs both write and search permission on the directory. Unlike the Windows
// side, no file is created to find out.
bool directoryTakesNewFiles(const char* directory) {
    return ::access(*directory == '\0' ? "." : directory, W_OK | X_OK) == 0;
}

void killThisProcess() {
    std::raise(SIGKILL);
    std::_Exit(137);
}

bool openDirectory(const char* directory, DirectoryHandle& handle) {
    handle = {};
    handle.path = *directory == '\0' ? "." : directory;
    const int fd = ::open(handle.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return false;
    }
    handle.native = fd;
    // Device and inode together identify the directory, whatever path led to it.
    handle.device = static_cast<unsigned long long>(info.st_dev);
    handle.node = static_cast<unsigned long long>(info.st_ino);
    return true;
}

// The lock hangs on the descriptor from openDirectory, which must therefore have succeeded. The
// call does not wait: a lock held elsewhere gives false, an interrupted call is repeated, and any
// other error, such as a file system without locks, lets the run go on.
bool lockDirectory(DirectoryHandle& handle) {
    int result = 0;
    do {
        result = ::flock(static_cast<int>(handle.native), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}

// Closing the descriptor also drops the flock lock, so there is no second handle to close as on
// Windows.
void closeDirectory(DirectoryHandle& handle) {
    if (handle.native != -1) ::close(static_cast<int>(handle.native));
    handle = {};
}

bool localTime(std::time_t t, std::tm& local) { return localtime_r(&t, &local) != nullptr; }

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

void useBinaryStandardStreams() {}

bool prepareStandardOutput() { return isTerminal(stdout); }

void writeScreenText(std::FILE* stream, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stream); }

void catchInterrupts(void (*onInterrupt)(int signal)) {
    interruptHandler = onInterrupt;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for the operator returns, so that Ctrl-C at a prompt ends
    // the program at the next check point instead of being held until ENTER is pressed.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a pipe whose reader has gone then fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

#endif

// char8_t text is UTF-8 on both systems, so the conversions are std::filesystem's own.
std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string textOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The disk layer's calls by name, over the ones above: on Windows they reach the wide names.
int statPath(const std::string& path, struct stat& info) {
#ifdef _WIN32
    struct _stat64 wide {};
    if (::_wstat64(wideOf(path).c_str(), &wide) != 0) return -1;
    info = {};
    info.st_dev = wide.st_dev;
    info.st_ino = wide.st_ino;
    info.st_mode = wide.st_mode;
    info.st_nlink = wide.st_nlink;
    info.st_size = static_cast<decltype(info.st_size)>(wide.st_size);
    info.st_mtime = static_cast<decltype(info.st_mtime)>(wide.st_mtime);
    return 0;
#else
    return ::stat(path.c_str(), &info);
#endif
}

bool listDirectoryNames(const std::string& directory, std::vector<std::string>& names) {
    std::vector<std::string> all;
    if (!listDirectory(directory.c_str(), all)) {
        names.clear();
        return false;
    }
    names.clear();
    for (std::string& name : all)
        if (name != "." && name != "..") names.push_back(std::move(name));
    return true;
}

int removeName(const std::string& path) { return deleteName(path.c_str()); }

std::FILE* openStreamNative(const std::string& path, const char* mode) { return openStreamNative(path.c_str(), mode); }

}  // namespace rv
