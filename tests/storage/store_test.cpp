// The run's record store against a plain model of the files: whatever a run writes, wherever it
// writes it (across the store's pages, past a file's end, into a file it renamed), the run reads
// back what the files would hold, and the commit leaves exactly that on the disk.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "storage/store.h"
#include "storage/faultydisk.h"
#include "storage/filenames.h"
#include "storage/fileops.h"
#include "storage/memorydisk.h"
#include "support/fixture.h"
#include "support/storagedisk.h"

namespace rv {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

std::string pattern(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// What the run has read back from a file through the store.
std::string readStored(Storage& storage, FileHandle fd, const std::string& path, std::size_t from, std::size_t size) {
    std::string bytes(size, '\0');
    const ssize_t got = readFileAt(storage, fd, bytes.data(), size, static_cast<off_t>(from), path);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

void writeModel(std::string& model, std::size_t at, const std::string& bytes) {
    if (model.size() < at + bytes.size()) model.resize(at + bytes.size(), '\0');
    model.replace(at, bytes.size(), bytes);
}

// On the in-memory disk: what the store keeps and commits, whatever the disk beneath.
class RecordStore : public ::testing::Test {
protected:
    static constexpr const char* kDirectory = "/game";
    MemoryDisk disk;
    Storage storage{disk};
    RecordStore() { disk.makeDirectory(kDirectory); }
    std::string path(const char* name) const { return std::string(kDirectory) + "/" + name; }
    std::string directory() const { return kDirectory; }
    void put(const std::string& p, const std::string& bytes) { disk.putFile(p, bytes); }
    std::string read(const std::string& p) const { return disk.bytesOf(p); }
    bool exists(const std::string& p) const { return disk.holds(p); }
    void TearDown() override {
        if (storedRunActive(storage)) discardStoredRun(storage);
    }
};

// On a real directory: what the system's disk keeps of a file besides its bytes.
class RecordStoreOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    Storage storage;
    std::string path(const char* name) const { return (dir.path / name).string(); }
    void TearDown() override {
        if (storedRunActive(storage)) discardStoredRun(storage);
    }
};

TEST_F(RecordStore, ReadsBackWhatItWroteAndCommitsExactlyThat) {
    // Sizes either side of the store's 4,096-byte pages, one file made by the run.
    std::map<std::string, std::string> model{{path("BIG.DAT"), pattern(20000, 1)},
                                             {path("SMALL.DAT"), pattern(100, 2)},
                                             {path("EXACT.DAT"), pattern(8192, 3)}};
    for (const auto& [name, bytes] : model) put(name, bytes);
    model[path("NEW.DAT")] = "";

    beginStoredRun(storage);
    std::map<std::string, FileHandle> fds;
    for (const auto& [name, bytes] : model) {
        fds[name] = openFile(storage, name, O_RDWR | O_CREAT);
        ASSERT_TRUE(fds[name].isOpen()) << name;
    }
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        auto it = std::next(model.begin(), static_cast<long>(random() % model.size()));
        const std::string& name = it->first;
        std::string& bytes = it->second;
        const std::size_t at = random() % (bytes.size() + 5000);
        if (random() % 2 == 0) {
            const std::string put = pattern(1 + random() % 6000, static_cast<unsigned>(step));
            ASSERT_EQ(writeFileAt(storage, fds[name], put.data(), put.size(), static_cast<off_t>(at), name),
                      static_cast<ssize_t>(put.size()));
            writeModel(bytes, at, put);
        } else {
            const std::size_t size = 1 + random() % 9000;
            const std::string expected = at < bytes.size() ? bytes.substr(at, size) : "";
            ASSERT_EQ(readStored(storage, fds[name], name, at, size), expected) << name << " at " << at << " step " << step;
        }
        ASSERT_EQ(fileSize(storage, fds[name]), static_cast<std::int64_t>(bytes.size())) << name;
    }
    for (const auto& [name, fd] : fds) ASSERT_EQ(closeFile(storage, fd, name), 0);
    EXPECT_TRUE(storedRunHasChanges(storage));
    // Before the commit the disk holds the files as they were.
    EXPECT_EQ(read(path("SMALL.DAT")), pattern(100, 2));
    EXPECT_FALSE(exists(path("NEW.DAT")));

    const StoreFailure failure = commitStoredRun(storage, directory());
    ASSERT_FALSE(failure.failed) << failure.action << " " << failure.path;
    for (const auto& [name, bytes] : model) EXPECT_EQ(read(name), bytes) << name;
    EXPECT_FALSE(exists(path(kRedoLogName)));
}

TEST_F(RecordStore, ARunListsADirectoryOnceAndAFailedListingIsAFailure) {
    put(path("TWUSER.DAT"), "user");
    put(path("twship.dat"), "ship");
    FaultyDisk faults(disk);
    const test::DiskBeneath beneath(storage, faults);
    beginStoredRun(storage);
    // A listing that fails is the lookup's failure, never "no such file", and is not kept.
    faults.failAt(1, EIO);
    EXPECT_THROW(findNameIgnoringCase(storage, directory(), "TWUSER.DAT"), NameLookupFailure);
    faults.failAt(0, 0);
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "TWSHIP.DAT"), "twship.dat");
    EXPECT_EQ(fileOperationCount(storage), 1);   // listed again, and counted
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "twuser.dat"), "TWUSER.DAT");
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "NONE.DAT"), "");
    EXPECT_EQ(fileOperationCount(storage), 1);   // from the kept listing
    // What the run deletes and creates is seen as the disk will hold it after the commit.
    ASSERT_EQ(deleteFile(storage, path("twship.dat")), 0);
    const FileHandle fd = openFile(storage, path("NEW.DAT"), O_RDWR | O_CREAT);
    ASSERT_TRUE(fd.isOpen());
    ASSERT_EQ(closeFile(storage, fd, path("NEW.DAT")), 0);
    const std::int64_t afterChanges = fileOperationCount(storage);
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "TWSHIP.DAT"), "");
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "new.dat"), "NEW.DAT");
    EXPECT_EQ(fileOperationCount(storage), afterChanges);
    discardStoredRun(storage);
    // Outside a run every lookup lists the directory.
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "TWSHIP.DAT"), "twship.dat");
    EXPECT_EQ(findNameIgnoringCase(storage, directory(), "TWUSER.DAT"), "TWUSER.DAT");
    EXPECT_EQ(fileOperationCount(storage), afterChanges + 2);
}

TEST_F(RecordStore, BytesWrittenBackAsTheyWereAreNoChangeAndADiscardLeavesTheDisk) {
    const std::string start = pattern(10000, 4);
    put(path("GAME.DAT"), start);

    beginStoredRun(storage);
    FileHandle fd = openFile(storage, path("GAME.DAT"), O_RDWR);
    ASSERT_TRUE(fd.isOpen());
    const std::string span = start.substr(4000, 300);   // across the first page's end
    const std::string other(300, 'x');
    ASSERT_EQ(writeFileAt(storage, fd, other.data(), other.size(), 4000, "GAME.DAT"), 300);
    EXPECT_TRUE(storedRunHasChanges(storage));
    ASSERT_EQ(writeFileAt(storage, fd, span.data(), span.size(), 4000, "GAME.DAT"), 300);
    EXPECT_FALSE(storedRunHasChanges(storage));
    closeFile(storage, fd, "GAME.DAT");
    StoreFailure failure = commitStoredRun(storage, directory());
    EXPECT_FALSE(failure.failed);
    EXPECT_EQ(read(path("GAME.DAT")), start);

    beginStoredRun(storage);
    fd = openFile(storage, path("GAME.DAT"), O_RDWR);
    ASSERT_TRUE(fd.isOpen());
    ASSERT_EQ(writeFileAt(storage, fd, other.data(), other.size(), 9900, "GAME.DAT"), 300);   // past the end
    closeFile(storage, fd, "GAME.DAT");
    discardStoredRun(storage);
    EXPECT_EQ(read(path("GAME.DAT")), start);
}

TEST_F(RecordStore, AFileRenamedAfterItsChangesKeepsThemUnderItsNewName) {
    std::string bytes = pattern(9000, 5);
    put(path("LANES.DAT"), bytes);
    put(path("OLD.DAT"), "old");

    beginStoredRun(storage);
    const FileHandle fd = openFile(storage, path("LANES.DAT"), O_RDWR);
    ASSERT_TRUE(fd.isOpen());
    const std::string put(5000, 'y');
    ASSERT_EQ(writeFileAt(storage, fd, put.data(), put.size(), 3000, "LANES.DAT"), 5000);
    writeModel(bytes, 3000, put);
    closeFile(storage, fd, "LANES.DAT");
    ASSERT_EQ(renameFile(storage, path("LANES.DAT"), path("OLD.DAT")), 0);
    const FileHandle renamed = openFile(storage, path("OLD.DAT"), O_RDONLY);
    ASSERT_TRUE(renamed.isOpen());
    EXPECT_EQ(readStored(storage, renamed, "OLD.DAT", 0, 20000), bytes);
    closeFile(storage, renamed, "OLD.DAT");
    EXPECT_FALSE(openFile(storage, path("LANES.DAT"), O_RDONLY).isOpen());

    const StoreFailure failure = commitStoredRun(storage, directory());
    ASSERT_FALSE(failure.failed) << failure.action << " " << failure.path;
    EXPECT_EQ(read(path("OLD.DAT")), bytes);
    EXPECT_FALSE(exists(path("LANES.DAT")));
}

// Another program that changes a file during the run (its size, the bytes the run writes over,
// or the file itself) makes the commit write nothing; one that changes bytes the run only saw
// keeps them, the run's own changes written around them.
TEST_F(RecordStore, AFileAnotherProgramChangedDuringTheRunIsNotWritten) {
    const std::string target = path("GAME.DAT");
    const std::string start = pattern(6000, 8);
    struct Case {
        const char* what;
        void (*act)(MemoryDisk& disk, const std::string& target);
        bool refused;
    };
    const Case cases[] = {
        {"appended", [](MemoryDisk& d, const std::string& t) { d.putFile(t, d.bytesOf(t) + "more"); }, true},
        {"cut short", [](MemoryDisk& d, const std::string& t) { d.putFile(t, d.bytesOf(t).substr(0, 5000)); }, true},
        {"a byte written over changed", [](MemoryDisk& d, const std::string& t) {
             std::string bytes = d.bytesOf(t);
             bytes[150] = static_cast<char>(bytes[150] ^ 1);
             d.putFile(t, bytes);
         }, true},
        {"replaced", [](MemoryDisk& d, const std::string& t) {
             d.putFile(t + ".NEW", d.bytesOf(t));
             d.rename(t + ".NEW", t);
         }, true},
        {"a byte the run only read changed", [](MemoryDisk& d, const std::string& t) {
             std::string bytes = d.bytesOf(t);
             bytes[3000] = static_cast<char>(bytes[3000] ^ 1);
             d.putFile(t, bytes);
         }, false},
    };
    for (const Case& c : cases) {
        put(target, start);
        beginStoredRun(storage);
        const FileHandle fd = openFile(storage, target, O_RDWR);
        ASSERT_TRUE(fd.isOpen());
        EXPECT_EQ(readStored(storage, fd, target, 2990, 20), start.substr(2990, 20));
        ASSERT_EQ(writeFileAt(storage, fd, "run's", 5, 148, target), 5);
        closeFile(storage, fd, target);
        c.act(disk, target);
        const std::string theirs = read(target);
        const StoreFailure failure = commitStoredRun(storage, directory());
        EXPECT_FALSE(exists(path(kRedoLogName))) << c.what;
        if (c.refused) {
            EXPECT_TRUE(failure.failed && failure.changedByOther) << c.what;
            EXPECT_EQ(fs::path(failure.path).filename(), "GAME.DAT") << c.what;
            EXPECT_TRUE(read(target) == theirs) << c.what;
        } else {
            EXPECT_FALSE(failure.failed) << c.what << ": " << failure.action << " " << failure.path;
            std::string expected = theirs;
            expected.replace(148, 5, "run's");
            EXPECT_TRUE(read(target) == expected) << c.what;
        }
    }
}

// A commit that fails once a renamed file is in place puts the file back as it was, its
// permissions included, and the failure keeps no redo log that would apply the run later.
TEST_F(RecordStoreOnDisk, ACommitThatFailsAfterARenamePutsTheFileBack) {
    const std::string target = path("MAXHOPS.DAT");
    for (std::int64_t n = 1; n < 100; ++n) {
        test::writeFileText(target, "45\r\n");
        ::chmod(target.c_str(), 0600);
        beginStoredRun(storage);
        const std::string fresh = path("MAXHOPS.DAT.NEW");
        const FileHandle fd = openFile(storage, fresh, O_WRONLY | O_CREAT, 0644);
        ASSERT_TRUE(fd.isOpen());
        ASSERT_EQ(writeFileAt(storage, fd, "255\r\n", 5, 0, fresh), 5);
        closeFile(storage, fd, fresh);
        ASSERT_EQ(renameFile(storage, fresh, target), 0);
        FaultyDisk faults(realDisk());
        StoreFailure failure;
        {
            const test::DiskBeneath beneath(storage, faults);
            faults.failAt(n, EIO);
            failure = commitStoredRun(storage, dir.path.string());
        }
        const InjectedFault hit = faults.injected();
        // The first write to the file under its own name is its new content, after the log.
        if (!hit.happened || hit.operation != FileOperation::Write || hit.path != target) continue;
        EXPECT_TRUE(failure.failed);
        EXPECT_FALSE(failure.leftForRecovery);
        EXPECT_EQ(test::readFileText(target), "45\r\n");
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_FALSE(fs::exists(path(kRedoLogName)));
#ifndef _WIN32
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
        return;
    }
    FAIL() << "the commit never flushed " << target;
}

#ifndef _WIN32
// A file the run empties and writes again is written in place: it keeps its inode (so its
// owner and links) and its permissions, whatever the process's umask.
TEST_F(RecordStoreOnDisk, AFileWrittenAgainFromEmptyKeepsItsInodeAndPermissions) {
    const std::string target = path("RAVUVADU.DAT");
    test::writeFileText(target, "old content\r\n");
    ::chmod(target.c_str(), 0664);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const mode_t mask = ::umask(022);

    beginStoredRun(storage);
    const FileHandle fd = openFile(storage, target, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_TRUE(fd.isOpen());
    ASSERT_EQ(writeFileAt(storage, fd, "new\r\n", 5, 0, target), 5);
    closeFile(storage, fd, target);
    const StoreFailure failure = commitStoredRun(storage, dir.path.string());
    ::umask(mask);

    ASSERT_FALSE(failure.failed) << failure.action << " " << failure.path;
    EXPECT_EQ(test::readFileText(target), "new\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}
#endif

}  // namespace
}  // namespace rv
