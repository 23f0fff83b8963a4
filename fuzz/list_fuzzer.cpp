// Feeds arbitrary bytes to the campaign list's reader. Lists are written by
// players for campaigns of their own: every level read must have a path, a
// file name and a name to show (a line naming a folder included), and a
// list written out again from what was read must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "campaign/CampaignList.h"
#include "io/ReadError.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool trimmed(const std::string& text)
{
    const char* space = " \t\n\v\f\r";
    return text.empty() || (text.find_first_of(space) != 0 && text.find_last_of(space) != text.size() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CampaignList list;
    try {
        // No folder: paths stay as written, and nothing is looked up on disk.
        list = CampaignList::parse(in, "fuzz-list.txt", "");
    } catch (const ReadError& e) {
        require(e.getPath() == "fuzz-list.txt" && !e.getReason().empty());
        return 0;
    }
    require(list.size() > 0);
    std::string text;
    for (const CampaignLevel& level : list.levels()) {
        require(!level.path.empty() && level.path.find_first_of(" \t\n\v\f\r") == std::string::npos);
        require(level.path[0] != '#');
        require(!level.fileName.empty() && !level.name.empty());
        // A name written is the text before the bar; a name left out is the file's.
        const bool named = level.name != level.fileName;
        require(!named || level.name.find('|') == std::string::npos);
        require(trimmed(level.name) && trimmed(level.brings));
        text +=
            level.path + (named ? "  " + level.name : "") + (level.brings.empty() ? "" : "  |  " + level.brings) + "\n";
    }

    std::istringstream again(text);
    CampaignList reread;
    try {
        reread = CampaignList::parse(again, "again.txt", "");
    } catch (const ReadError&) {
        require(false);
    }
    require(reread.size() == list.size());
    for (int i = 0; i < list.size(); ++i) {
        const CampaignLevel& a = list.at(i);
        const CampaignLevel& b = reread.at(i);
        require(a.path == b.path && a.fileName == b.fileName && a.name == b.name && a.brings == b.brings);
    }
    return 0;
}
