/*
 * Puts settings through text and disk and checks what comes back: the same values, the defaults,
 * or a refusal with its kind, line and reason. The first tests work on strings through parsed();
 * the fixture's tests drive SettingsFile in a new folder and follow both the error stream and the
 * notice it hands out. The last test changes environment variables of the whole process, so it
 * puts them back after each call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/Settings.h"
#include "campaign/SettingsFile.h"
#include "io/ReadError.h"
#include "support/Process.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// still fails.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Settings parsed(const std::string& text)
{
    std::istringstream in(text);
    return Settings::parse(in, "settings.txt");
}

TEST(Settings, RoundTripsThroughItsText)
{
    Settings chosen;
    chosen.fullScreen = true;
    chosen.sound = false;
    chosen.hud = true;
    chosen.frameRate = 35;
    EXPECT_EQ(chosen, parsed(chosen.text()));
    EXPECT_EQ(Settings(), parsed(Settings().text()));
    // Shows that comparing can tell settings apart; otherwise the two checks above would pass
    // whatever the text lost.
    EXPECT_NE(chosen, Settings());
}

// Any order, any blanks, a later version's names skipped, what is left out
// keeps its default.
TEST(Settings, ReadsWhatItKnowsAndKeepsDefaultsForTheRest)
{
    const Settings s = parsed(
        "# mine\n\ntarnwick-settings 1\r\n  frame-rate\t20 \nhud on\r\nvolume 11\n"
        "full-screen yes\n");
    EXPECT_TRUE(s.fullScreen);
    EXPECT_TRUE(s.sound);
    EXPECT_TRUE(s.hud);
    EXPECT_EQ(20, s.frameRate);
    EXPECT_EQ(Settings(), parsed("tarnwick-settings 1\n"));
}

TEST(Settings, RefusesDamagedText)
{
    const struct {
        const char* text;
        ReadError::Kind kind;
        int line;
        const char* reason;
    } cases[] = {
        {"", ReadError::Kind::BAD_HEADER, 0, "is empty"},
        {"sound on\n", ReadError::Kind::BAD_HEADER, 1, "does not start with \"tarnwick-settings 1\""},
        {"tarnwick-settings 2\n", ReadError::Kind::BAD_HEADER, 1, "does not start with \"tarnwick-settings 1\""},
        {"tarnwick-settings 1\nsound\n", ReadError::Kind::MISSING_ARGUMENT, 2, "sound takes one value"},
        {"tarnwick-settings 1\nhud on off\n", ReadError::Kind::MISSING_ARGUMENT, 2, "hud takes one value"},
        {"tarnwick-settings 1\nsound loud\n", ReadError::Kind::BAD_NUMBER, 2, "sound is not on or off"},
        {"tarnwick-settings 1\nfull-screen ON\n", ReadError::Kind::BAD_NUMBER, 2, "full-screen is not on or off"},
        {"tarnwick-settings 1\nframe-rate 19\n", ReadError::Kind::BAD_NUMBER, 2,
         "frame-rate is not a whole number from 20 to 60"},
        {"tarnwick-settings 1\nframe-rate 61\n", ReadError::Kind::BAD_NUMBER, 2,
         "frame-rate is not a whole number from 20 to 60"},
        {"tarnwick-settings 1\nframe-rate 30.5\n", ReadError::Kind::BAD_NUMBER, 2,
         "frame-rate is not a whole number from 20 to 60"},
        {"tarnwick-settings 1\nframe-rate 0040\n", ReadError::Kind::BAD_NUMBER, 2,
         "frame-rate is not a whole number from 20 to 60"},
        {"tarnwick-settings 1\n# fine\nhud on\nsound ", ReadError::Kind::MISSING_ARGUMENT, 4, "sound takes one value"},
    };
    for (const auto& c : cases) {
        try {
            parsed(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ReadError& e) {
            EXPECT_EQ(c.kind, e.getKind()) << c.text;
            EXPECT_EQ(c.line, e.getLine()) << c.text;
            EXPECT_EQ(c.reason, e.getReason()) << c.text;
            EXPECT_EQ("settings.txt", e.getPath());
        }
    }
    // Length is judged before content: this value is neither on nor off, so it would otherwise
    // come back as BAD_NUMBER, like "sound loud" above.
    try {
        parsed("tarnwick-settings 1\nhud " + std::string(2000, 'o') + "\n");
        ADD_FAILURE() << "a long line was read";
    } catch (const ReadError& e) {
        EXPECT_EQ(ReadError::Kind::LINE_TOO_LONG, e.getKind());
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Members are initialised in the order written, so dir must stay above path. The tarnwick
    // folder is not made here: the tests need it absent, present or replaced by a file.
    std::string dir = makeTempDir();
    std::string path = dir + "/tarnwick/settings.txt";
    std::ostringstream err;
};

// Saved into a new folder and restored at the next start; nothing left beside it.
TEST_F(SettingsFileTest, KeepsTheSettingsAcrossLaunches)
{
    SettingsFile first(path, err);
    EXPECT_EQ(Settings(), first.load());
    Settings chosen;
    chosen.hud = true;
    chosen.frameRate = 45;
    ASSERT_TRUE(first.save(chosen));
    chosen.sound = false;
    ASSERT_TRUE(first.save(chosen));
    // A second object has to read the file, so the values cannot come from what the first one
    // holds. It must also find the later of the two saves.
    EXPECT_EQ(chosen, SettingsFile(path, err).load());
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir + "/tarnwick"), fs::directory_iterator()));
    EXPECT_EQ("", err.str());
}

// A damaged file is set aside, never over an earlier one; the defaults are used.
TEST_F(SettingsFileTest, SetsADamagedFileAside)
{
    fs::create_directories(dir + "/tarnwick");
    // With .bad already taken, the damaged file has to move on to .2.bad. Both streams are
    // temporaries that close at the end of their statement, so the text is written out before
    // load() reads it.
    std::ofstream(path + ".bad") << "an earlier one\n";
    std::ofstream(path) << "tarnwick-settings 1\nframe-rate fast\n";
    SettingsFile file(path, err);
    EXPECT_EQ(Settings(), file.load());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ("an earlier one\n", readAll(path + ".bad"));
    EXPECT_EQ("tarnwick-settings 1\nframe-rate fast\n", readAll(path + ".2.bad"));
    const std::string said = "tarnwick: " + path +
                             ":2: frame-rate is not a whole number from 20 to 60; it is kept as " + path +
                             ".2.bad and the settings start from their defaults.\n";
    EXPECT_EQ(said, err.str());
    // The notice is the same message without the 10 characters of "tarnwick: " and without the
    // final newline, hence the length less 11. Taking it empties it.
    EXPECT_EQ(said.substr(10, said.size() - 11), file.takeNotice());
    EXPECT_EQ("", file.takeNotice());
}

// A folder that cannot be written (a file in its place) is said once.
TEST_F(SettingsFileTest, ASaveThatFailsIsSaidOnce)
{
    std::ofstream(dir + "/tarnwick") << "not a folder\n";
    SettingsFile file(path, err);
    EXPECT_FALSE(file.save(Settings()));
    EXPECT_FALSE(file.save(Settings()));
    const std::string said = err.str();
    EXPECT_EQ(0u, said.find("tarnwick: settings cannot be saved in " + dir + "/tarnwick (")) << said;
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_EQ(0u, file.takeNotice().find("Settings cannot be saved in ")) << "and on screen";

    // An empty path, which defaultPath() gives when no home is known, makes saving fail and
    // loading give the defaults.
    SettingsFile nowhere("", err);
    EXPECT_FALSE(nowhere.save(Settings()));
    EXPECT_EQ(Settings(), nowhere.load());
}

TEST_F(SettingsFileTest, LivesUnderXdgConfigHomeOrDotConfig)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. From here on the
    // pointers tell only whether a variable was set.
    const std::string savedConfig = config == nullptr ? "" : config;
    const std::string savedHome = home == nullptr ? "" : home;
    // A relative or empty XDG_CONFIG_HOME is passed over as if unset, and HOME takes its place.
    const struct {
        const char* config;
        const char* home;
        const char* path;
    } cases[] = {
        {"/x/conf", "/h", "/x/conf/tarnwick/settings.txt"},
        {nullptr, "/h", "/h/.config/tarnwick/settings.txt"},
        {"relative", "/h", "/h/.config/tarnwick/settings.txt"},
        {"", "/h", "/h/.config/tarnwick/settings.txt"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        c.config == nullptr ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", c.config, 1);
        c.home == nullptr ? unsetenv("HOME") : setenv("HOME", c.home, 1);
        const std::string got = SettingsFile::defaultPath();
        config == nullptr ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        home == nullptr ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
        EXPECT_EQ(c.path, got);
    }
}

}  // namespace
