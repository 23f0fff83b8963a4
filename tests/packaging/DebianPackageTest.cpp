#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "e2e/GameTest.h"

namespace fs = std::filesystem;

// The Debian packages `make package` builds, from the one dpkg-buildpackage
// run that the suite's first step makes into TARNWICK_PACKAGE_DIR: checked
// by lintian, unpacked into a scratch root and run from there, as a user who
// installed them would. debian/tests checks them installed.
namespace {
using namespace std::chrono_literals;

// A file of the build by its package's name and ending (tarnwick and .deb
// for tarnwick_1.0.0_amd64.deb), or "".
std::string packageFile(const std::string& name, const std::string& extension = ".deb")
{
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(TARNWICK_PACKAGE_DIR, error)) {
        std::string file = e.path().filename().string();
        if (file.rfind(name + "_", 0) == 0 && e.path().extension() == extension) {
            return e.path().string();
        }
    }
    return "";
}

std::string field(const std::string& deb, const std::string& name)
{
    std::string value = runProcess({"/usr/bin/env", "dpkg-deb", "-f", deb, name}, "/").out;
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a Depends field, without versions or alternatives' bars.
std::vector<std::string> packageNames(const std::string& depends)
{
    std::vector<std::string> names;
    std::istringstream in(depends);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::istringstream words(item);
        std::string name;
        words >> name;
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

bool installedHere(const std::string& package)
{
    ProcessResult r = runProcess({"/usr/bin/env", "dpkg-query", "-W", "-f=${Status}", package}, "/");
    return r.out == "install ok installed";
}

// The three packages and the .changes are found, and the packages unpacked
// into one fresh root as dpkg would install them: `usr` is that root's usr/.
struct Installed {
    std::string game = packageFile("tarnwick");
    std::string data = packageFile("tarnwick-data");
    std::string tools = packageFile("tarnwick-tools");
    std::string changes = packageFile("tarnwick", ".changes");
    fs::path usr;

    ::testing::AssertionResult unpack()
    {
        if (game.empty() || data.empty() || tools.empty() || changes.empty()) {
            return ::testing::AssertionFailure()
                   << "tarnwick, tarnwick-data, tarnwick-tools or the .changes missing from " << TARNWICK_PACKAGE_DIR;
        }
        std::string root = makeTempDir();
        for (const std::string& deb : {game, data, tools}) {
            ProcessResult r = runProcess({"/usr/bin/env", "dpkg-deb", "-x", deb, root}, "/");
            if (r.exitStatus != 0) {
                return ::testing::AssertionFailure() << deb << ": " << r.err;
            }
        }
        usr = fs::path(root) / "usr";
        return ::testing::AssertionSuccess();
    }

    // A package's file by the package's name.
    const std::string& deb(const std::string& package) const
    {
        return package == "tarnwick" ? game : package == "tarnwick-data" ? data : tools;
    }
};

class DebianPackages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(packages.unpack()); }

    Installed packages;
};

// The .changes: the source package and the three built from it. Notes count
// too where they say a binary is built without Debian's hardening or left
// unstripped.
TEST_F(DebianPackages, PassLintianWithNoErrorWarningOrHardeningNote)
{
    if (!installedHere("lintian")) {
        GTEST_SKIP() << "lintian is not installed; scripts/setup.sh installs it";
    }
    ProcessResult r = runProcess(
        {"/usr/bin/env", "lintian", "--display-info", "--fail-on", "error,warning", packages.changes}, "/", 600s);
    EXPECT_EQ(0, r.exitStatus) << r.out << r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
        // A program whose every libc call has a bound the compiler proves
        // calls the plain functions, which lintian notes as unfortified; the
        // flags themselves are checked below.
        if (line.find("hardening-no-fortify-functions") == std::string::npos) {
            EXPECT_EQ(std::string::npos, line.find("hardening")) << line;
        }
        EXPECT_EQ(std::string::npos, line.find("unneeded-section")) << line;
        EXPECT_EQ(std::string::npos, line.find("unstripped")) << line;
    }
    // Each package is checked, not only the source.
    for (const char* package : {"tarnwick", "tarnwick-data", "tarnwick-tools"}) {
        EXPECT_NE(std::string::npos, readFile(packages.changes).find(" " + std::string(package) + "_"))
            << package << " is not in " << packages.changes;
    }
}

// Every program the packages install, checked as Debian checks a hardened
// build: fortified libc calls, stack protector, read-only relocations bound
// at start, position-independent. Control-flow protection is not asked:
// Debian 12's flags do not turn it on, and its start-up objects lack the
// marks a program needs to carry it.
TEST_F(DebianPackages, ProgramsAreBuiltHardened)
{
    if (!installedHere("devscripts")) {
        GTEST_SKIP() << "hardening-check is not installed; scripts/setup.sh installs devscripts";
    }
    for (const char* program : {"libexec/tarnwick/tarnwick", "bin/tarnwick-check", "bin/tarnwick-map",
                                "bin/tarnwick-replay", "bin/tarnwick-edit"}) {
        ProcessResult r = runProcess(
            {"/usr/bin/env", "hardening-check", "--nocfprotection", (packages.usr / program).string()}, "/", 120s);
        // "Only unprotected functions" is a program whose every bound the
        // compiler proved: fortify had nothing to check. One it did not
        // compile with fortify has no protected call either, so the game,
        // which has some, must show them.
        const bool fortifyProvedAll = r.out.find("only unprotected functions found") != std::string::npos &&
                                      std::string(program).find("bin/") == 0;
        if (!fortifyProvedAll) {
            EXPECT_EQ(0, r.exitStatus) << program << ":\n" << r.out << r.err;
            continue;
        }
        r = runProcess(
            {"/usr/bin/env", "hardening-check", "--nocfprotection", "--nofortify", (packages.usr / program).string()},
            "/", 120s);
        EXPECT_EQ(0, r.exitStatus) << program << ":\n" << r.out << r.err;
    }
}

// What a software centre lists: valid metadata naming the desktop entry it
// describes, which is installed under the same id.
TEST_F(DebianPackages, DescribeTheGameForASoftwareCentre)
{
    const fs::path metainfo = packages.usr / "share/metainfo/org.tarnwick.tarnwick.metainfo.xml";
    std::string text = readFile(metainfo);
    EXPECT_NE(std::string::npos, text.find("<id>org.tarnwick.tarnwick</id>")) << text;
    EXPECT_NE(std::string::npos,
              text.find("<launchable type=\"desktop-id\">org.tarnwick.tarnwick.desktop</launchable>"))
        << text;
    EXPECT_NE(std::string::npos, text.find("<release version=\"" + field(packages.game, "Version") + "\""))
        << "the newest release is the package's version";
    EXPECT_TRUE(fs::exists(packages.usr / "share/applications/org.tarnwick.tarnwick.desktop"));
    if (!installedHere("appstream")) {
        GTEST_SKIP() << "appstreamcli is not installed; scripts/setup.sh installs appstream";
    }
    ProcessResult r = runProcess(
        {"/usr/bin/env", "appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()}, "/", 120s);
    EXPECT_EQ(0, r.exitStatus) << r.out << r.err;
    EXPECT_EQ(std::string::npos, r.out.find("P: ")) << r.out;
}

struct DependsCase {
    const char* package;
    // Each entry: one of these names must be depended on.
    std::vector<std::vector<std::string>> needed;
};

// The runtime libraries each program links, each from a package this machine
// knows by that name; the game needs its data, the tools the game.
TEST_F(DebianPackages, DependOnWhatTheirProgramsNeed)
{
    const std::vector<DependsCase> cases = {
        {"tarnwick",
         {{"tarnwick-data"},
          {"libglut3"},
          {"libglu1"},
          {"libopengl0", "libgl1"},
          {"libopenal1"},
          {"libstdc++6"},
          {"libc6"}}},
        {"tarnwick-tools", {{"tarnwick"}, {"libcairo2"}, {"libglut3"}, {"libstdc++6"}, {"libc6"}}},
    };
    std::string version = field(packages.game, "Version");
    for (const DependsCase& c : cases) {
        std::string depends = field(packages.deb(c.package), "Depends");
        std::vector<std::string> names = packageNames(depends);
        for (const std::vector<std::string>& oneOf : c.needed) {
            bool found = false;
            for (const std::string& name : names) {
                for (const std::string& prefix : oneOf) {
                    found = found || name.rfind(prefix, 0) == 0;
                }
            }
            EXPECT_TRUE(found) << c.package << ": " << oneOf.front() << " not in " << depends;
        }
        for (const std::string& name : names) {
            EXPECT_TRUE(name.rfind("tarnwick", 0) == 0 || installedHere(name)) << c.package << ": " << name;
        }
    }
    // The game reads the data of its own version; the tools run that game.
    EXPECT_NE(std::string::npos, field(packages.game, "Depends").find("tarnwick-data (= " + version + ")"))
        << field(packages.game, "Depends");
    EXPECT_NE(std::string::npos, field(packages.tools, "Depends").find("tarnwick (= " + version + ")"))
        << field(packages.tools, "Depends");
    // The data is plain files: no library, no program.
    EXPECT_EQ("", field(packages.data, "Depends"));
}

struct LayoutCase {
    const char* package;
    const char* section;
    const char* architecture;         // "" for this machine's
    std::vector<std::string> files;   // under usr/
    std::vector<std::string> absent;  // no path under usr/ starts so
};

TEST_F(DebianPackages, PutTheirFilesWhereDebianWantsThem)
{
    const std::vector<LayoutCase> cases = {
        {"tarnwick",
         "games",
         "",
         {"games/tarnwick", "libexec/tarnwick/tarnwick", "share/applications/org.tarnwick.tarnwick.desktop",
          "share/metainfo/org.tarnwick.tarnwick.metainfo.xml", "share/icons/hicolor/48x48/apps/tarnwick.png",
          "share/icons/hicolor/256x256/apps/tarnwick.png", "share/man/man6/tarnwick.6.gz",
          "share/man/man5/tarnwick-level.5.gz", "share/doc/tarnwick/copyright", "share/doc/tarnwick/changelog.gz"},
         {"share/games/", "bin/"}},
        {"tarnwick-data",
         "games",
         "all",
         {"share/games/tarnwick/l1.txt", "share/games/tarnwick/l2.txt", "share/games/tarnwick/l3.txt",
          "share/games/tarnwick/l12.txt", "share/games/tarnwick/campaign.txt", "share/games/tarnwick/mf.txt",
          "share/games/tarnwick/of.sgi.txt", "share/games/tarnwick/torch.obj.txt",
          "share/lintian/overrides/tarnwick-data", "share/doc/tarnwick-data/copyright",
          "share/doc/tarnwick-data/changelog.gz"},
         {"games/", "libexec/", "bin/"}},
        {"tarnwick-tools",
         "utils",
         "",
         {"bin/tarnwick-check", "bin/tarnwick-map", "bin/tarnwick-replay", "bin/tarnwick-edit",
          "share/man/man1/tarnwick-check.1.gz", "share/man/man1/tarnwick-map.1.gz",
          "share/man/man1/tarnwick-replay.1.gz", "share/man/man1/tarnwick-edit.1.gz",
          "share/doc/tarnwick-tools/copyright", "share/doc/tarnwick-tools/changelog.gz"},
         {"bin/tarnwick\n", "share/games/", "games/"}},
    };
    std::string version = field(packages.game, "Version");
    std::string machine = runProcess({"/usr/bin/env", "dpkg", "--print-architecture"}, "/").out;
    machine = machine.substr(0, machine.find('\n'));
    for (const LayoutCase& c : cases) {
        const std::string& deb = packages.deb(c.package);
        EXPECT_EQ(c.section, field(deb, "Section")) << c.package;
        EXPECT_EQ(*c.architecture != '\0' ? c.architecture : machine, field(deb, "Architecture")) << c.package;
        EXPECT_EQ(version, field(deb, "Version")) << c.package;
        std::string listing = runProcess({"/usr/bin/env", "dpkg-deb", "-c", deb}, "/").out;
        for (const std::string& file : c.files) {
            EXPECT_NE(std::string::npos, listing.find(" ./usr/" + file + "\n")) << c.package << ": " << file;
        }
        for (const std::string& file : c.absent) {
            EXPECT_EQ(std::string::npos, listing.find(" ./usr/" + file)) << c.package << ": " << file;
        }
        // A version without its changelog entry is a release nobody described.
        ProcessResult changelog = runProcess(
            {"/usr/bin/env", "gzip", "-dc", (packages.usr / "share/doc" / c.package / "changelog.gz").string()}, "/");
        EXPECT_EQ(0, changelog.out.rfind("tarnwick (" + version + ") ", 0)) << c.package << ": " << changelog.out;
    }
    std::string desktop = readFile(packages.usr / "share/applications/org.tarnwick.tarnwick.desktop");
    EXPECT_NE(std::string::npos, desktop.find("\nExec=tarnwick\n")) << desktop;
    EXPECT_NE(std::string::npos, desktop.find("\nIcon=tarnwick\n")) << desktop;
}

TEST_F(DebianPackages, InstalledToolsCheckAndDrawABundledLevel)
{
    std::string data = (packages.usr / "share/games/tarnwick").string();
    std::string where = makeTempDir();
    ProcessResult checked =
        runProcess({(packages.usr / "bin/tarnwick-check").string(), "--data", data, data + "/l1.txt"}, where, 120s);
    EXPECT_EQ(0, checked.exitStatus) << checked.err;
    EXPECT_EQ("1 level and the game's data checked: 0 errors, 0 warnings\n", checked.out);

    ProcessResult drawn = runProcess({(packages.usr / "bin/tarnwick-map").string(), data + "/l1.txt", "l1.png"}, where);
    EXPECT_EQ(0, drawn.exitStatus) << drawn.err;
    EXPECT_EQ(0, readFile(fs::path(where) / "l1.png").rfind("\x89PNG", 0));
}

// The unpacked game, started from a folder of the player's, as an installed
// one would be.
class InstalledGame : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(packages.unpack());
    }

    Installed packages;
};

TEST_F(InstalledGame, StartsFromAnyFolder)
{
    std::string where = makeTempDir();
    std::string command = (packages.usr / "games/tarnwick").string();
    ProcessResult told = runProcess({command, "--version"}, where);
    EXPECT_EQ("tarnwick " + field(packages.game, "Version") + "\n", told.out);

    launchProgram(command, {"l2.txt"}, where);
    waitUntilPlaying();
    type("Escape");
    ProcessResult result = finish();
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("", result.err);
}

}  // namespace
