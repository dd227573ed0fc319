/*
 * Looks up the last part of a path without regard to case and joins the match to the unchanged
 * directory part.
 */
#include "moduledata/modulepath.h"

#include <filesystem>

#include "hostfiles/hostpath.h"

namespace rv {

std::string moduleFilePath(const std::string& fileName) {
    const std::filesystem::path p(fileName);
    const std::string found = findNameIgnoringCase(p.parent_path().string(), p.filename().string());
    if (found.empty()) return fileName;
    return p.has_parent_path() ? (p.parent_path() / found).string() : found;
}

}  // namespace rv
