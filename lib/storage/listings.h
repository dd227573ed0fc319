// The directory listings of a stored run, each directory listed once: while the run is under way
// its own creations and deletions stay in its store (findNameIgnoringCase adds and drops them
// there), so the disk's names of a directory are those of its first listing.
#pragma once
#include <string>
#include <vector>

#include "storage/storage.h"

namespace rv {

// The names `directory` ("" for the current one) holds on the disk, as listDirectory gives them.
// While a stored run is under way the first listing of each directory is kept and later calls
// are served from it; a listing that fails is not kept, so the next call lists again.
bool listDirectoryOnce(Storage& storage, const std::string& directory, std::vector<std::string>& names);
// Forgets the kept listings: a name was made on the disk beneath the store (a stream).
void forgetListings(Storage& storage);

}  // namespace rv
