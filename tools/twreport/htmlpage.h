// The race on one self-contained web page: the map of its territory, its deeds by game day and
// the listing's tables. Everything the page needs is inside it; it asks for nothing.
#pragma once
#include <string>

#include "racepicture.h"
#include "racereport.h"

namespace rv {

// The force layout library the page's map is laid out with, and its licence (layoutscript.cpp,
// made at build time from the files in vendor/).
extern const char kForceLayoutScript[];
extern const char kForceLayoutLicence[];

// The fighter shade of a sector: 0 for none, then 1 to 5 for 1-99, 100-999, ... 100,000 and more.
int fighterShade(std::int64_t fighters);

std::string racePage(const RaceReport& report, const RacePicture& picture);

}  // namespace rv
