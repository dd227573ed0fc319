/*
 * Keeps directory listings in the store while it is active, so that a repeated look neither reads
 * the disk nor counts as an operation.
 */
#include "storage/listings.h"

#include "storage/fileops.h"
#include "storage/storestate.h"

namespace rv {

using namespace stored;

bool listDirectoryOnce(Storage& storage, const std::string& directory, std::vector<std::string>& names) {
    Store& store = storage.store;
    if (!store.active) return listDirectory(storage, directory, names);
    const std::string key = absoluteName(store, directory);
    if (const auto kept = store.listings.find(key); kept != store.listings.end()) {
        names = kept->second;
        return true;
    }
    // A failed listing is not kept, so the next look asks the disk again.
    if (!listDirectory(storage, directory, names)) return false;
    store.listings.emplace(key, names);
    return true;
}

void forgetListings(Storage& storage) { storage.store.listings.clear(); }

}  // namespace rv
