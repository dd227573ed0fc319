// The race's summary as a BBS bulletin: at most 24 rows of at most 79 columns, code page 437,
// CR LF line ends; in colour through SGR sequences (ESC [ ... m), which a BBS passes to the
// caller's terminal as they are, or as plain text.
#pragma once
#include <string>

#include "racepicture.h"
#include "racereport.h"

namespace rv {

inline constexpr int kBulletinColumns = 79;
inline constexpr int kBulletinRows = 24;

enum class BulletinColour { Ansi, None };

std::string raceBulletin(const RaceReport& report, const RacePicture& picture, BulletinColour colour);

}  // namespace rv
