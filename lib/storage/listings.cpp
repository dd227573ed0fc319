#include "storage/listings.h"

#include "storage/fileops.h"
#include "storage/storestate.h"

namespace rv {

using namespace stored;

bool listDirectoryOnce(const std::string& directory, std::vector<std::string>& names) {
    if (!store.active) return listDirectory(directory, names);
    const std::string key = absoluteName(directory);
    if (const auto kept = store.listings.find(key); kept != store.listings.end()) {
        names = kept->second;
        return true;
    }
    if (!listDirectory(directory, names)) return false;
    store.listings.emplace(key, names);
    return true;
}

void forgetListings() { store.listings.clear(); }

}  // namespace rv
