/*
 * Loads a file into one string through the storage's file operations, then hands out its lines,
 * the caller's TextSource keeping the place between calls.
 */
#include "storage/textfile.h"

#include <fcntl.h>

#include <cerrno>

#include "storage/fileops.h"

namespace rv {

TextLoad loadTextFile(Storage& storage, const std::string& path, std::string& text) {
    text.clear();
    const FileHandle fd = openFile(storage, path, O_RDONLY);
    if (!fd.isOpen()) return TextLoad::NotOpened;
    const std::int64_t size = fileSize(storage, fd);
    bool read = size >= 0;
    if (read && size > 0) {
        text.resize(static_cast<std::size_t>(size));
        const ssize_t got = readFileAt(storage, fd, text.data(), text.size(), 0, path);
        read = got >= 0;
        // Cuts off the zeros that resize left past a short read.
        text.resize(read ? static_cast<std::size_t>(got) : 0);
    }
    // Kept across the close, which may set errno itself.
    const int error = errno;
    closeFile(storage, fd, path);
    errno = error;
    return read ? TextLoad::Loaded : TextLoad::ReadFailed;
}

bool readTextLine(TextSource& source, std::string& line) {
    line.clear();
    if (source.at >= source.text.size()) return false;
    const std::size_t end = source.text.find('\n', source.at);
    const std::size_t stop = end == std::string::npos ? source.text.size() : end;
    line.assign(source.text, source.at, stop - source.at);
    // From "a\r\nb" the first call gives "a" and moves to 3, the second "b" and 4, the third
    // false.
    source.at = end == std::string::npos ? source.text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool endsWithWholeLine(const std::string& text) { return !text.empty() && text.back() == '\n'; }

}  // namespace rv
