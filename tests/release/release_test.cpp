// The release as a sysop makes it, left by the setup test release_build (buildrelease.cmake):
// the source tarball holds the sources alone and built with GoogleTest and Google Benchmark
// out of reach; the installed programs need no C++ runtime; the .tar.gz and .deb hold the
// installed tree, the .deb's changelog is of its version and lintian finds nothing in it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/fixture.h"
#include "support/installtree.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

const fs::path kWork = RV_RELEASE_WORK;
const fs::path kPrefix = kWork / "prefix";

// The one file in dir whose name ends in suffix; fails the test when there is not exactly one.
fs::path onlyFile(const fs::path& dir, const std::string& suffix) {
    std::vector<fs::path> found;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(entry.path());
        }
    EXPECT_EQ(found.size(), 1u) << "files ending in " << suffix << " in " << dir;
    return found.size() == 1 ? found[0] : fs::path();
}

test::RunResult run(const std::string& tool, const std::vector<std::string>& args) {
    const fs::path program = test::onPath(tool);
    EXPECT_FALSE(program.empty()) << tool << " is not installed";
    if (program.empty()) return {};
    test::TempDir cwd;  // the tests run at once, each keeping its output in its own directory
    return test::runProgram(program, cwd.path, args);
}

std::set<std::string> installedNames() {
    std::set<std::string> names;
    std::istringstream list(RV_INSTALLED);
    for (std::string name; std::getline(list, name, ',');) names.insert(name);
    return names;
}

// The paths a tar listing holds below lead, directories left out.
std::set<std::string> listed(const std::string& listing, const std::string& lead) {
    std::set<std::string> files;
    for (const std::string& line : test::splitLines(listing))
        if (line.rfind(lead, 0) == 0 && !line.empty() && line.back() != '/') files.insert(line.substr(lead.size()));
    return files;
}

TEST(SourceTarball, HoldsTheSourcesWithoutBuildTreesOrVersionControl) {
    const fs::path tarball = onlyFile(kWork / "source", ".tar.gz");
    ASSERT_FALSE(tarball.empty());
    const std::string top = "ravuvadu-" + std::string(RV_PROJECT_VERSION) + "-Source/";
    EXPECT_EQ(tarball.filename().string(), top.substr(0, top.size() - 1) + ".tar.gz");
    const test::RunResult tar = run("tar", {"-tzf", tarball.string()});
    ASSERT_EQ(tar.exitCode, 0) << tar.output;
    const std::set<std::string> files = listed(tar.output, top);
    for (const char* file : {"LICENSE", "README.md", "CMakeLists.txt", "packaging/CMakeLists.txt", "scripts/install-deps"})
        EXPECT_EQ(files.count(file), 1u) << file;
    static const std::regex unwanted(R"((^|/)\.git(/|$)|^build[^/]*/|\.program-output)");
    for (const std::string& file : files) EXPECT_FALSE(std::regex_search(file, unwanted)) << file;
    EXPECT_EQ(listed(tar.output, "").size(), files.size()) << "entries outside " << top;
}

// readelf -d lists what each installed program loads: libc (and ncurses for VELKCFG), never
// libstdc++ or libgcc_s; and each still runs from the installed tree.
TEST(ReleaseBuild, InstalledProgramsNeedNoCxxRuntime) {
    if (test::onPath("readelf").empty()) GTEST_SKIP() << "readelf (binutils) is not installed";
    std::set<std::string> names;
    static const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    for (const auto& entry : fs::directory_iterator(kPrefix / "bin")) {
        const std::string name = entry.path().filename().string();
        names.insert(name);
        const test::RunResult elf = run("readelf", {"-d", entry.path().string()});
        ASSERT_EQ(elf.exitCode, 0) << name << ": " << elf.output;
        std::set<std::string> libraries;
        for (auto it = std::sregex_iterator(elf.output.begin(), elf.output.end(), needed); it != std::sregex_iterator(); ++it)
            libraries.insert((*it)[1].str());
        EXPECT_EQ(libraries.count("libc.so.6"), 1u) << name << ":\n" << elf.output;
        for (const std::string& library : libraries)
            EXPECT_TRUE(library.rfind("libstdc++", 0) != 0 && library.rfind("libgcc_s", 0) != 0)
                << name << " needs " << library;

        test::TempDir cwd;
        const test::RunResult version = test::runProgram(entry.path(), cwd.path, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << name << ": " << version.output;
        EXPECT_EQ(version.output.rfind(name + " " + RV_PROJECT_VERSION + "\n", 0), 0u) << name << ": " << version.output;
    }
    EXPECT_EQ(names, installedNames()) << "the programs-only build installs what the full build does";
}

// The tarball and the Debian package hold the installed tree; the package depends on libc and
// the wide ncurses VELKCFG links, not on the C++ runtime.
TEST(ReleaseBuild, PackagesHoldTheInstalledTree) {
    const fs::path deb = onlyFile(kWork / "packages", ".deb");
    const fs::path tgz = onlyFile(kWork / "packages", ".tar.gz");
    ASSERT_FALSE(deb.empty());
    ASSERT_FALSE(tgz.empty());
    const std::set<std::string> installed = test::filesBelow(kPrefix);
    const std::string base = "ravuvadu-" + std::string(RV_PROJECT_VERSION) + "-Linux";
    EXPECT_EQ(tgz.filename().string(), base + ".tar.gz");

    const test::RunResult tar = run("tar", {"-tzf", tgz.string()});
    ASSERT_EQ(tar.exitCode, 0) << tar.output;
    EXPECT_EQ(listed(tar.output, base + "/"), installed);
    const test::RunResult data = run("sh", {"-c", "dpkg-deb --fsys-tarfile '" + deb.string() + "' | tar -t"});
    ASSERT_EQ(data.exitCode, 0) << data.output;
    EXPECT_EQ(listed(data.output, "./usr/"), installed);

    const test::RunResult depends = run("dpkg-deb", {"-f", deb.string(), "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    std::set<std::string> packages;  // "libc6 (>= 2.34), libncursesw6 (>= 6)" -> libc6, libncursesw6
    std::istringstream list(depends.output);
    for (std::string entry; std::getline(list, entry, ',');) {
        std::istringstream words(entry);
        std::string package;
        words >> package;
        packages.insert(package);
    }
    for (const char* package : {"libc6", "libncursesw6"})
        EXPECT_EQ(packages.count(package), 1u) << package << " missing from Depends: " << depends.output;
    for (const char* package : {"libstdc++6", "libgcc-s1"})
        EXPECT_EQ(packages.count(package), 0u) << package << " in Depends: " << depends.output;
}

// The newest changelog entry is the package's own: its name, version and maintainer.
TEST(ReleaseBuild, ChangelogIsThePackagesVersion) {
    const fs::path deb = onlyFile(kWork / "packages", ".deb");
    ASSERT_FALSE(deb.empty());
    const test::RunResult fields = run("dpkg-deb", {"-f", deb.string(), "Package", "Version", "Maintainer"});
    ASSERT_EQ(fields.exitCode, 0) << fields.output;
    std::map<std::string, std::string> control;
    for (const std::string& line : test::splitLines(fields.output))
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            control[line.substr(0, colon)] = line.substr(colon + 2);
    EXPECT_EQ(control["Version"], RV_PROJECT_VERSION);

    const std::vector<std::string> lines =
        test::splitLines(test::gunzippedText(kPrefix / "share/doc/ravuvadu/changelog.gz"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], control["Package"] + " (" + control["Version"] + ") unstable; urgency=medium");
    std::string trailer;
    for (const std::string& line : lines)
        if (line.rfind(" -- ", 0) == 0) {
            trailer = line;
            break;
        }
    EXPECT_EQ(trailer.rfind(" -- " + control["Maintainer"] + "  ", 0), 0u) << trailer;
}

// lintian, as a Debian maintainer runs it, prints no error and no warning (nor anything else
// but its notice about running as root).
TEST(ReleaseBuild, LintianFindsNothingInTheDebianPackage) {
    if (test::onPath("lintian").empty())
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it): the .deb was not checked";
    const fs::path deb = onlyFile(kWork / "packages", ".deb");
    ASSERT_FALSE(deb.empty());
    const test::RunResult lintian = run("lintian", {deb.string()});
    std::vector<std::string> said;
    for (const std::string& line : test::splitLines(lintian.output))
        if (line != "running with root privileges is not recommended!") said.push_back(line);
    EXPECT_EQ(said, std::vector<std::string>{}) << lintian.output;
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
}

}  // namespace
}  // namespace rv
