/*
 * Takes one line from a C stream byte by byte; an empty line returns true, the end false.
 */
#include "frame/textlines.h"

namespace rv {

bool readTextLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace rv
