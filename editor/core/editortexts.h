// The editor's own texts, as the operator sees them.
#pragma once
#include <array>

namespace rv {

// Holds the fixed wording of the editor's title, menu, notes and messages, with the time a message
// stays up, as compile-time constants that any file can include without a second definition.
inline constexpr const char* kProgramTitle = "THE RAVUVADU CONFIGURATION UTILITY";
inline constexpr const char* kMenuTitle = "CONFIGURATION MENU";
// menuEntries puts this and kAbortEntry after the forms, in that order, which kSaveChoice and
// kAbortChoice count on.
inline constexpr const char* kSaveEntry = "Save Settings & Exit";
inline constexpr const char* kAbortEntry = "Abort & Exit";
inline constexpr const char* kPickListLine = "[F2 - PickList]";

inline constexpr std::array<const char*, 4> kNoteLines{
    "We've attempted to make this STARFORGE as user-configurable as",
    "possible.  If there's a particular setting which you feel would",
    "enhance the performance of the STARFORGE, then please feel free",
    "to let us know.  We will be more than happy to add more options!",
};

inline constexpr const char* kReadingMessage = " Reading RAVUVADU.INI, Please Wait. ";
inline constexpr const char* kDefaultsMessage = " Unable to Open RAVUVADU.INI, default values will be used. ";
inline constexpr const char* kWritingMessage = " Writing RAVUVADU.INI, Please Wait. ";
inline constexpr const char* kCannotCreateMessage = " Unable to create RAVUVADU.INI. ";
// pickList attaches this hint to the day list alone, the one list in tag mode.
inline constexpr const char* kDaysHint = " Use the [SPACEBAR] to tag the days in the list. ";

// In milliseconds, so 5 seconds.
inline constexpr int kMessageMs = 5000;   // how long a message that closes itself stays

}  // namespace rv
