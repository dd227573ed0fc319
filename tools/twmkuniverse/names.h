// Names for the people, ships, planets, corporations and ports of a generated universe, each
// number i giving its own name.
#pragma once
#include <string>

namespace rv {

std::string playerRealName(int i);
std::string playerAlias(int i);      // never holds the race's marker word
std::string shipName(int i);
std::string planetName(int i);
std::string corpName(int i);
std::string portName(int i);
std::string randomPassword();

}  // namespace rv
