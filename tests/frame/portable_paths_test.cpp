// Paths with letters outside ASCII (a sysop's C:\Users\Jürgen, a game under a Cyrillic name)
// go through the portability layer as UTF-8 text: a file made there is found, read, renamed and
// deleted under the very name it was given, as std::filesystem's own listing sees it too.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/filenames.h"
#include "frame/portable.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The names are written as UTF-8 bytes in hex escapes, so what the tests ask for does not depend
// on the encoding the compiler assumes for this source.
const std::string kDirectoryName = "J\xC3\xBCrgen-\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0";   // Jürgen-игра
const std::string kFileName = "caf\xC3\xA9-\xD0\x94.DAT";                           // café-Д.DAT
const std::string kRenamedName = "\xC3\xBC-\xD0\xB6.DAT";                            // ü-ж.DAT
// The length is given because a C string would end at the zero byte: 6 + 1 + 5 + 2 + 1 = 15. The
// zero, the CR LF and the 1Ah byte would each expose a text-mode translation between writing and
// reading.
const std::string kBytes = std::string("record\0bytes\r\n\x1A", 15);

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> listed(const std::string& directory) {
    std::vector<std::string> names;
    // ASSERT_TRUE needs a void function, so a failed listing is reported here and the caller goes
    // on with whatever names holds.
    EXPECT_TRUE(listDirectory(directory.c_str(), names)) << directory;
    return names;
}

// The names as std::filesystem lists them, through its own calls.
std::vector<std::string> listedByFilesystem(const std::string& directory) {
    std::vector<std::string> names;
    // The iterator leaves out the dot entries, so an empty directory gives an empty vector. Its
    // order is unspecified, so the test compares the whole list just where a single name is
    // expected.
    for (const fs::directory_entry& entry : fs::directory_iterator(pathOf(directory)))
        names.push_back(textOf(entry.path().filename()));
    return names;
}

std::string readThroughStream(const std::string& path) {
    std::string text;
    std::FILE* f = openStreamNative(path.c_str(), "rb");
    // The marker differs from kBytes, so a failed open shows as readable text in the caller's
    // comparison.
    if (f == nullptr) return "<not opened>";
    char buffer[64];
    // Appending by count keeps the zero byte in the record.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, got);
    std::fclose(f);
    return text;
}

TEST(PortablePaths, AFileUnderANonAsciiNameIsMadeReadListedRenamedAndDeleted) {
    Storage storage;   // the real disk
    test::TempDir temp;
    const std::string directory = textOf(temp.path) + "/" + kDirectoryName;
    ASSERT_EQ(textOf(pathOf(directory)), directory);
    ASSERT_TRUE(fs::create_directory(pathOf(directory)));
    const std::string file = directory + "/" + kFileName;
    const std::string renamed = directory + "/" + kRenamedName;

    // O_EXCL makes the call fail if the name exists, so a valid descriptor proves that this call
    // made the file.
    const int fd = openNative(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(writeAt(fd, kBytes.data(), kBytes.size(), 0), static_cast<ssize_t>(kBytes.size()));
    ASSERT_EQ(flushToDisk(fd), 0);
    ASSERT_EQ(::close(fd), 0);

    PathStatus status;
    ASSERT_EQ(statPath(file.c_str(), status), 0) << file;
    EXPECT_TRUE(status.regular);
    EXPECT_FALSE(status.directory);
    EXPECT_EQ(status.size, static_cast<long long>(kBytes.size()));
    ASSERT_EQ(statPath(directory.c_str(), status), 0);
    EXPECT_TRUE(status.directory);
    EXPECT_TRUE(has(listed(directory), kFileName));
    EXPECT_TRUE(has(listedByFilesystem(directory), kFileName));
    // Only ASCII letters differ in case between the two names. The bytes of é and Д are the same
    // in both, so nothing is asked about folding them. The answer must be the spelling on disk.
    EXPECT_EQ(findNameIgnoringCase(storage, directory, "CAF\xC3\xA9-\xD0\x94.dat"), kFileName);
    EXPECT_EQ(readThroughStream(file), kBytes);

    ASSERT_EQ(replaceName(file.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(statPath(file.c_str(), status), -1);
    // ENOENT tells a name that is gone from a path that could not be looked up for another reason.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(listedByFilesystem(directory), std::vector<std::string>{kRenamedName});
    EXPECT_EQ(readThroughStream(renamed), kBytes);

    ASSERT_EQ(deleteName(renamed.c_str()), 0);
    EXPECT_EQ(statPath(renamed.c_str(), status), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(has(listed(directory), kRenamedName));
    EXPECT_TRUE(listedByFilesystem(directory).empty());
}

TEST(PortablePaths, ANonAsciiDirectoryIsTheCurrentOneLockedAndTakesFiles) {
    test::TempDir temp;
    const fs::path directory = temp.path / pathOf(kDirectoryName);
    ASSERT_TRUE(fs::create_directory(directory));
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back right after the one
    // call that needs it, before an assertion can leave the test.
    fs::current_path(directory);
    const std::string here = currentDirectory();
    fs::current_path(before);
    ASSERT_FALSE(here.empty());
    // Compared by identity and not as text, because the system may return the same directory under
    // another spelling, for example with links resolved.
    EXPECT_TRUE(fs::equivalent(pathOf(here), directory)) << here;
    EXPECT_EQ(textOf(pathOf(here).filename()), kDirectoryName);

    EXPECT_TRUE(directoryTakesNewFiles(textOf(directory).c_str()));
    // The lock is the directory's own: a second holder is refused.
    DirectoryHandle first, second;
    ASSERT_TRUE(openDirectory(textOf(directory).c_str(), first));
    ASSERT_TRUE(lockDirectory(first));
    ASSERT_TRUE(openDirectory(textOf(directory).c_str(), second));
    EXPECT_EQ(second.node, first.node);
    // Both handles are open in this one process, so the refusal shows that the lock goes with the
    // handle, not with the process.
    EXPECT_FALSE(lockDirectory(second));
    closeDirectory(second);
    closeDirectory(first);
    std::vector<std::string> names;
    EXPECT_FALSE(listDirectory(textOf(directory / "missing").c_str(), names));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace rv
