/*
 * Reads the list of levels, one to a line: a path, then a name, then after a bar what the level
 * brings. load opens the file and hands parse the stream and the list's own folder, where relative
 * paths are looked for first. Both give at least one level or throw a ReadError.
 */
#include "campaign/CampaignList.h"

#include <filesystem>
#include <fstream>

#include "io/ReadError.h"
#include "io/TextTokens.h"

namespace fs = std::filesystem;

namespace {
// What comes before the line on what a level brings.
const char BRINGS = '|';

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(TextTokens::WHITE_SPACE);
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(TextTokens::WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

std::string resolved(const std::string& path, const std::string& listDir)
{
    if (fs::path(path).is_absolute() || listDir.empty()) {
        return path;
    }
    std::error_code ignored;
    const fs::path beside = fs::path(listDir) / path;
    // A path that is no regular file beside the list is kept as written, and so counts from the
    // working directory. The error code keeps a failed lookup from throwing.
    if (fs::is_regular_file(beside, ignored)) {
        return beside.string();
    }
    return path;
}
// The last part of the path, so that a path naming a folder ("levels/")
// still gives a name; the path itself when it has no such part ("/").
std::string fileNameOf(const std::string& path)
{
    std::string name = fs::path(path).filename().string();
    if (name.empty()) {
        name = fs::path(path.substr(0, path.find_last_not_of('/') + 1)).filename().string();
    }
    return name.empty() ? path : name;
}
}  // namespace

CampaignList CampaignList::parse(std::istream& in, const std::string& listPath, const std::string& listDir)
{
    CampaignList list;
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        const std::size_t end = text.find_first_of(TextTokens::WHITE_SPACE);
        CampaignLevel level;
        const std::string path = text.substr(0, end);
        level.path = resolved(path, listDir);
        level.fileName = fileNameOf(path);
        // Without a blank after the path, substr would throw on npos, so the rest is simply empty.
        const std::string rest = end == std::string::npos ? "" : text.substr(end);
        const std::size_t bar = rest.find(BRINGS);
        // \"reef.txt Twin Reefs | moving walls\" gives the name \"Twin Reefs\" and brings \"moving
        // walls\". With no bar, substr takes the whole rest as the name.
        level.name = trimmed(rest.substr(0, bar));
        if (level.name.empty()) {
            level.name = level.fileName;
        }
        if (bar != std::string::npos) {
            level.brings = trimmed(rest.substr(bar + 1));
        }
        list.entries.push_back(level);
    }
    if (list.entries.empty()) {
        throw ReadError(ReadError::Kind::MISSING_ENTRY, listPath, 0, "names no level");
    }
    return list;
}

CampaignList CampaignList::load(const std::string& listPath)
{
    std::error_code ignored;
    std::ifstream in(listPath, std::ios::binary);
    // On some platforms a folder opens as a stream without an error, so it is ruled out by name.
    if (!in || fs::is_directory(listPath, ignored)) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, listPath, 0, "could not be read");
    }
    return parse(in, listPath, fs::path(listPath).parent_path().string());
}
