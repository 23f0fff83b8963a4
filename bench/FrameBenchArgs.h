#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// The frame benchmarks' command line: [--same] [--frames N] [--size WxH]
// [--pair PREFIX] [level files...] (the window's size, the game's 800 x 600 unless given),
// every bundled level of the working folder (l1.txt, l2.txt, ...) when none
// is named, so that a new level is measured as soon as it is added.
class FrameBenchArgs {
public:
    // False when the count of frames is not a positive number.
    bool parse(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--same") == 0) {
                same = true;
            } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
                frames = std::atoi(argv[++i]);
            } else if (std::strcmp(argv[i], "--pair") == 0 && i + 1 < argc) {
                pairPrefix = argv[++i];
            } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
                char* end = nullptr;
                width = static_cast<int>(std::strtol(argv[++i], &end, 10));
                height = *end == 'x' ? std::atoi(end + 1) : 0;
                if (width < 1 || height < 1) {
                    return false;
                }
            } else {
                names.push_back(argv[i]);
            }
        }
        if (names.empty()) {
            names = bundledLevels(".");
        }
        for (std::string& name : names) {
            levels.push_back(&name[0]);
        }
        return frames >= 1;
    }

    // The files l<number>.txt of a folder, in the order of their numbers.
    static std::vector<std::string> bundledLevels(const std::string& folder)
    {
        const std::regex pattern("l([0-9]+)\\.txt");
        std::vector<std::pair<long, std::string>> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            std::smatch number;
            if (std::regex_match(name, number, pattern)) {
                found.emplace_back(std::atol(number[1].str().c_str()), name);
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> files;
        for (const auto& level : found) {
            files.push_back(level.second);
        }
        return files;
    }

    bool same = false;
    int frames = 600;
    // 0 for the game's window size.
    int width = 0;
    int height = 0;
    // Where to save the frames that differ most with detail by size; none when empty.
    std::string pairPrefix;
    std::vector<char*> levels;

private:
    std::vector<std::string> names;
};
