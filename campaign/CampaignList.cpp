#include "campaign/CampaignList.h"

#include <filesystem>
#include <fstream>

#include "io/ReadError.h"
#include "io/TextTokens.h"

namespace fs = std::filesystem;

namespace {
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
    if (fs::is_regular_file(beside, ignored)) {
        return beside.string();
    }
    return path;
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
        const std::size_t end = text.find_first_of(TextTokens::BLANKS);
        CampaignLevel level;
        const std::string path = text.substr(0, end);
        level.path = resolved(path, listDir);
        level.fileName = fs::path(path).filename().string();
        level.name = end == std::string::npos ? level.fileName : trimmed(text.substr(end));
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
    if (!in || fs::is_directory(listPath, ignored)) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, listPath, 0, "could not be read");
    }
    return parse(in, listPath, fs::path(listPath).parent_path().string());
}
