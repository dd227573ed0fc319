// The section/key lookup over a settings text file, and the writer the editor uses.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

bool iniOpen(const std::string& fileName);
std::string iniGet(const std::string& section, const std::string& key);
void iniClose();
bool iniIsTrue(const std::string& value);
std::int32_t iniToNumber(const std::string& value);

bool iniCreate(const std::string& fileName);
bool iniWriteSection(const std::string& section);
bool iniWriteKey(const std::string& key, const std::string& value);
bool iniCloseWritten();   // flushes and closes the file iniCreate opened; false when that failed

}  // namespace rv
