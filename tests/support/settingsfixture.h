// Settings files for the tests of whole runs: one that VELKCFG --check finds nothing in, as
// the editor writes it, with the values a test needs.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace rv::test {

// The editor's file of its default values, each key of `values` set to its text instead;
// PathToTW is empty (the game in the current directory) unless given.
std::string cleanSettingsText(const std::map<std::string, std::string>& values = {});

}  // namespace rv::test
