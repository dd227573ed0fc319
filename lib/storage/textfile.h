// The module's small text files read whole through the file operations, so that a run sees
// what it has itself written to them, then taken a line at a time.
#pragma once
#include <string>

#include "storage/storage.h"

namespace rv {

enum class TextLoad { Loaded, NotOpened, ReadFailed };
// Reads the whole file into `text`; on NotOpened or ReadFailed errno tells why.
TextLoad loadTextFile(Storage& storage, const std::string& path, std::string& text);

// The lines of a text read whole, by the rules of readTextLine: a line feed ends a line, a
// carriage return before it is dropped, a last line without one still counts.
struct TextSource {
    std::string text;
    std::size_t at = 0;
};
bool readTextLine(TextSource& source, std::string& line);

// True when the text is made of whole lines: not empty and ended by a line feed.
bool endsWithWholeLine(const std::string& text);

}  // namespace rv
