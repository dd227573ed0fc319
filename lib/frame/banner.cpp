// The banner every batch program shows under a cleared screen (screen only, never the log).
#include "frame/banner.h"

#include <string>

#include "frame/console.h"
#include "frame/text.h"

namespace rv {

void showBanner(bool installerTitle) {
    std::string title = "THE RAVUVADU  v2.0.";
    if (installerTitle) title += "  INSTALLATION UTILITY";
    writeLine(lightBlue() + separatorLine(), true, false);
    writeLine(lightGreen() + centreText(title, 79), true, false);
    writeLine(green() + centreText("Part of the RAROZEZUVE Series of TradeWars 2002 v2 add-ons modules.", 79), true,
              false);
    writeLine(lightBlue() + separatorLine(), true, false);
    // No multitasker is ever detected here, so the multitasker line never appears.
    writeLine("", true, false);
}

}  // namespace rv
