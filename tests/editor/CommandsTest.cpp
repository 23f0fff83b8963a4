/*
 * Checks that what a user can read about the editor's commands agrees with the table in Commands.
 * The manual page is cut into sections and compared whole with the text made from the table, so a
 * changed row needs the page updated too. The help text is searched row by row, and key lookup
 * must lead back to the row a binding came from.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/Commands.h"
#include "io/SafeFile.h"

namespace {

// The text of the manual page between a section's heading and the next one.
std::string section(const std::string& page, const std::string& heading)
{
    std::string open = ".SH " + heading + "\n";
    std::size_t from = page.find(open);
    if (from == std::string::npos) {
        return "(no section " + heading + ")";
    }
    from += open.size();
    // The search starts after the heading, and to + 1 keeps the newline that ends the section's
    // last line but leaves out the next ".SH". The last section runs to the end of the page.
    std::size_t to = page.find("\n.SH ", from);
    return page.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

}  // namespace

TEST(CommandsTest, TheManualPageListsTheMouseAndTheKeysAsTheTableDoes)
{
    std::string page = SafeFile::read(std::string(TARNWICK_SOURCE_DIR) + "/packaging/tarnwick-edit.1");
    EXPECT_EQ(section(page, "MOUSE"), Commands::manual(Command::MOUSE));
    EXPECT_EQ(section(page, "KEYS"), Commands::manual(Command::KEYS));
}

TEST(CommandsTest, TheManualEscapesWhatTroffWouldReadOtherwise)
{
    std::string keys = Commands::manual(Command::KEYS);
    // "1-9 0 - =": hyphens are minus signs, so that the keys can be searched for.
    EXPECT_NE(keys.find(".B 1\\-9 0 \\- =\n"), std::string::npos) << keys;
    // No paragraph line may start as a request would.
    std::size_t at = 0;
    // Each pass moves just past a newline, so the checks start with the second line, and a newline
    // at the very end stops the loop.
    while ((at = keys.find('\n', at)) != std::string::npos && ++at < keys.size()) {
        std::string line = keys.substr(at, keys.find('\n', at) - at);
        bool request = line.rfind(".TP", 0) == 0 || line.rfind(".B ", 0) == 0;
        EXPECT_TRUE(request || (line[0] != '.' && line[0] != '\'')) << line;
    }
}

TEST(CommandsTest, TheHelpShowsEveryCommandWithinItsWidthUnderItsHeading)
{
    const std::size_t columns = 78;
    std::vector<std::string> lines = Commands::helpLines(columns);
    std::string all;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), columns) << line;
        all += line + "\n";
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Mouse:");
    std::size_t keysAt = all.find("\nKeys:\n");
    ASSERT_NE(keysAt, std::string::npos) << all;
    std::set<std::string> seen;
    for (const Command& c : Commands::all()) {
        EXPECT_TRUE(seen.insert(c.keys).second) << "twice in the table: " << c.keys;
        // The keys may be followed by text on the same line or by a line break, so both are tried.
        std::size_t at = all.find("  " + c.keys + " ");
        if (at == std::string::npos) {
            at = all.find("  " + c.keys + "\n");
        }
        ASSERT_NE(at, std::string::npos) << c.keys << "\n" << all;
        EXPECT_EQ(at > keysAt, c.group == Command::KEYS) << c.keys;
        // The last word of what it does is shown too.
        EXPECT_NE(all.find(c.does.substr(c.does.rfind(' ') + 1), at), std::string::npos) << c.keys;
    }
}

TEST(CommandsTest, EveryKeyIsBoundOnceAndFindsItsOwnRow)
{
    for (const Command& c : Commands::all()) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(c.group == Command::KEYS, !c.bindings.empty()) << "keys are bound, the mouse is not";
        for (const Command::Binding& b : c.bindings) {
            // The binding with each modifier it allows, and with none of them.
            for (int extra : {0, b.extra}) {
                // Addresses are compared, so find must return the table's own row, not an equal
                // copy.
                EXPECT_EQ(Commands::find(b.key, b.mods | extra), &c) << "key " << b.key << " mods " << b.mods;
            }
        }
    }
}
