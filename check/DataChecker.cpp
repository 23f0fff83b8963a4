/*
 * Runs the game's own readers over its animation, texture and model files and collects what they
 * refuse; the parsed results are thrown away, since only the exceptions matter here.
 */
#include "check/DataChecker.h"

#include <functional>

#include "anim/FrameReader.h"
#include "app/Config.h"
#include "assets/ObjModel.h"
#include "assets/SgiImage.h"
#include "io/ReadError.h"

namespace {

std::string join(const std::string& dir, const char* name)
{
    // An empty dir leaves the name as it is; "data" and "data/" both give "data/x" for the name x.
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Runs one of the game's readers on the file and keeps its refusal, if any.
void checkWith(const std::function<void()>& read, std::vector<Problem>& problems)
{
    // A reader stops at its first throw, so a file adds at most one problem, and the next file is
    // still read. Exceptions other than ReadError pass through to the caller.
    try {
        read();
    } catch (const ReadError& e) {
        problems.push_back(Problem{Problem::ERROR, e.getPath(), e.getLine(), e.getReason()});
    }
}

}  // namespace

std::vector<Problem> DataChecker::check(const std::string& dir)
{
    std::vector<Problem> problems;
    for (const char* name : {Config::DINO_FORWARD_ANIMATION_FILE_PATH, Config::DINO_BACKWARD_ANIMATION_FILE_PATH,
                             Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH, Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH}) {
        std::string path = join(dir, name);
        // The dinosaur model needs every value of its pose in each frame.
        checkWith([&] { FrameReader::readFile(path, Config::DINO_POSE_VALUES); }, problems);
    }
    for (const char* name : {Config::OCEAN_FLOOR_TEXTURE, Config::WALL_TEXTURE}) {
        std::string path = join(dir, name);
        checkWith([&] { SgiImage::readFile(path); }, problems);
    }
    for (const char* name : {Config::TROPHY_OBJ_FILE, Config::THRONE_OBJ_FILE, Config::TORCH_OBJ_FILE}) {
        std::string path = join(dir, name);
        checkWith([&] { ObjModel::readFile(path); }, problems);
    }
    return problems;
}
