// The banner at the top of every batch program's screen.
#pragma once

namespace rv {

void showBanner(bool installerTitle);

}  // namespace rv
