#include "campaign/ProgressFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "io/ReadError.h"
#include "io/SafeFile.h"

namespace fs = std::filesystem;

ProgressFile::ProgressFile(std::string path, std::ostream& errors) : file(std::move(path)), err(errors) {}

std::string ProgressFile::defaultPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return (fs::path(data) / "tarnwick" / "progress.txt").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return "";
    }
    return (fs::path(home) / ".local" / "share" / "tarnwick" / "progress.txt").string();
}

Progress ProgressFile::load()
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Progress();
    }
    try {
        return Progress::parse(in, file);
    } catch (const ReadError& e) {
        in.close();
        const std::string aside = file + ".bad";
        std::error_code failed;
        fs::rename(file, aside, failed);
        if (failed) {
            err << "tarnwick: " << e.what() << "; the progress file could not be set aside (" << failed.message()
                << "), so progress starts afresh." << std::endl;
        } else {
            err << "tarnwick: " << e.what() << "; it is kept as " << aside << " and progress starts afresh."
                << std::endl;
        }
        return Progress();
    }
}

bool ProgressFile::save(const Progress& progress)
{
    const fs::path target(file);
    std::error_code failed;
    fs::create_directories(target.parent_path(), failed);
    if (failed) {
        sayCannotSave(failed.message());
        return false;
    }
    try {
        SafeFile::write(file, progress.text());
    } catch (const std::system_error& e) {
        sayCannotSave(e.code().message());
        return false;
    }
    return true;
}

bool ProgressFile::forget()
{
    std::error_code failed;
    fs::remove(file, failed);
    return !failed;
}

void ProgressFile::sayCannotSave(const std::string& reason)
{
    if (saidCannotSave) {
        return;
    }
    saidCannotSave = true;
    err << "tarnwick: progress cannot be saved in " << fs::path(file).parent_path().string() << " (" << reason
        << "); play goes on." << std::endl;
}
