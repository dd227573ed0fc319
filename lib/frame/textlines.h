// The line reader of every small text file the programs read: the module files, the lane
// files, parameter files, the settings file and the operator's answer at a prompt.
#pragma once
#include <cstdio>
#include <string>

namespace rv {

// Reads the next line into `line`, without its end: a line feed ends a line and a carriage
// return just before it is dropped, so CR LF and LF files read alike. A last line without a
// line feed still counts; every other byte, NUL included, is kept and nothing is cut. False,
// with `line` empty, at the end of the file. A read error ends the line as the end of the file
// does: what was read before it counts as a line (a reader that must refuse such a line
// checks std::ferror).
bool readTextLine(std::FILE* file, std::string& line);

}  // namespace rv
