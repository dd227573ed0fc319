/*
 * Lays the caller's values over the editor's defaults by key index and turns the result into
 * settings text; PathToTW is blanked first, so a given value still wins.
 */
#include "support/settingsfixture.h"

#include <stdexcept>

#include "settings/settingstable.h"

namespace rv::test {

std::string cleanSettingsText(const std::map<std::string, std::string>& values) {
    std::vector<std::string> held = editorDefaultValues();
    held[static_cast<std::size_t>(settingIndex("PathToTW"))] = "";
    for (const auto& [key, value] : values) {
        const int k = settingIndex(key);
        // A negative index means an unknown key.
        if (k < 0) throw std::invalid_argument("no settings key " + key);
        held[static_cast<std::size_t>(k)] = value;
    }
    return updatedSettingsText("", held);
}

}  // namespace rv::test
