/*
 * Finds, loads, saves and removes the player's progress file, and turns failures into messages
 * instead of letting them stop the game. An empty path means there is nowhere to keep progress,
 * and load, save and forget each check for it first. Messages pass through say, which prints them
 * and keeps the latest for takeNotice. One flag, shared by load and save, keeps the complaint that
 * progress cannot be kept from being repeated.
 */
#include "campaign/ProgressFile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "io/ReadError.h"
#include "io/SafeFile.h"

namespace fs = std::filesystem;

namespace {
const char* const NO_HOME = "progress cannot be kept: neither HOME nor XDG_DATA_HOME is set; play goes on.";

// "PATH:2: reason" or, with more lines skipped, "PATH:2: reason (and 3 more lines)".
std::string describe(const std::vector<ReadError>& skipped)
{
    // Needs at least one error; with two, the text ends in "(and 1 more line)".
    std::string text = skipped.front().what();
    if (skipped.size() > 1) {
        const std::size_t more = skipped.size() - 1;
        text += " (and " + std::to_string(more) + (more == 1 ? " more line)" : " more lines)");
    }
    return text;
}
}  // namespace

ProgressFile::ProgressFile(std::string path, std::ostream& errors) : file(std::move(path)), err(errors) {}

std::string ProgressFile::defaultPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is taken, as the XDG rules ask; a relative one falls through to HOME.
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
    if (file.empty()) {
        // Sets the same flag as sayCannotSave, so this is said once however often load is called.
        if (!saidCannotSave) {
            saidCannotSave = true;
            say(NO_HOME);
        }
        return Progress();
    }
    SafeFile::removeLeftovers(file);
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is taken as no progress yet, without a message.
    if (!in) {
        return Progress();
    }
    std::vector<ReadError> skipped;
    Progress progress;
    std::string fault;
    try {
        progress = Progress::parse(in, file, skipped);
        if (skipped.empty()) {
            // A file read without faults is left as it is; the steps below are for a damaged one.
            return progress;
        }
        fault = describe(skipped);
    } catch (const ReadError& e) {
        // When parse throws, `progress` has not been assigned and is still empty, so `kept` comes
        // out false below.
        fault = e.what();
    }
    // Closed before the file is moved aside, since some systems refuse to rename an open one.
    in.close();
    const bool kept = !progress.records().empty();
    const std::string after = kept ? "the rest of the progress is kept." : "progress starts afresh.";
    try {
        const std::string aside = SafeFile::setAside(file);
        say(fault + "; it is kept as " + aside + " and " + after);
    } catch (const std::system_error& e) {
        say(fault + "; the progress file could not be set aside (" + e.code().message() + "), so " + after);
        return progress;
    }
    // What could be read is on disk again at once: a kill before the next
    // save must not lose it.
    if (kept) {
        save(progress);
    }
    return progress;
}

bool ProgressFile::save(const Progress& progress)
{
    if (file.empty()) {
        return false;
    }
    const fs::path target(file);
    std::error_code failed;
    // Directories that are there already are no error, so this can run at each save.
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
    if (file.empty()) {
        say(NO_HOME);
        return false;
    }
    std::error_code failed;
    // Removing a file that is not there sets no error, so forgetting twice still gives true.
    fs::remove(file, failed);
    if (failed) {
        say("the progress file " + file + " could not be removed (" + failed.message() + "); progress is kept.");
        return false;
    }
    return true;
}

std::string ProgressFile::takeNotice()
{
    // Hands out the notice and leaves an empty one in a single step.
    return std::exchange(notice, std::string());
}

void ProgressFile::say(const std::string& message)
{
    err << "tarnwick: " << message << std::endl;
    // A newer message replaces one not yet taken.
    notice = message;
    if (!notice.empty()) {
        // Capitalised for the screen, where the "tarnwick: " prefix is missing; the cast is needed
        // because toupper is undefined for negative char values.
        notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
    }
}

void ProgressFile::sayCannotSave(const std::string& reason)
{
    if (saidCannotSave) {
        return;
    }
    saidCannotSave = true;
    say("progress cannot be saved in " + fs::path(file).parent_path().string() + " (" + reason + "); play goes on.");
}
