/*
 * Tries out the animations, textures and models the game reads from its data folder and lists what
 * is wrong with them. The entry point joins the folder with fixed names from Config and hands
 * every path to the helper for its kind of file. A helper opens the file, runs the matching reader
 * on it and drops the decoded result, keeping just the failure. The helpers append to one shared
 * list, so a bad file does not keep the later ones from being checked.
 */
#include "cli/DataChecker.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "anim/AnimationFileError.h"
#include "anim/FrameReader.h"
#include "app/Config.h"
#include "assets/ObjFileSource.h"
#include "assets/ObjModel.h"
#include "assets/SgiImage.h"
#include "scene/DinoNode.h"

namespace {

// The condition covers both the empty folder and the one ending in a slash: "data" gives
// "data/name", "data/" gives "data/name" and an empty folder gives the bare name, relative to the
// working directory.
std::string join(const std::string& dir, const char* name)
{
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

void checkAnimation(const std::string& path, std::vector<Problem>& problems)
{
    std::ifstream in(path);
    if (!in.is_open()) {
        problems.push_back(Problem{Problem::ERROR, path, 0, "could not be opened for reading"});
        return;
    }
    // The frames read are discarded; what counts is whether the reader throws. The error's own
    // line and reason are passed on, so the report points into the file.
    try {
        FrameReader::read(in, path, DinoNode::POSE_VALUES);
    } catch (const AnimationFileError& e) {
        problems.push_back(Problem{Problem::ERROR, path, e.getLine(), e.getReason()});
    }
}

void checkTexture(const std::string& path, std::vector<Problem>& problems)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problems.push_back(Problem{Problem::ERROR, path, 0, "could not be opened for reading"});
        return;
    }
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a vector.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SgiImage image;
    SgiProblem problem = SgiImage::decode(bytes.data(), bytes.size(), image);
    if (!problem.ok()) {
        problems.push_back(Problem{Problem::ERROR, path, 0, problem.reason});
    }
}

// The model carries its own error code, line and reason, so this helper looks at the result
// instead of catching an exception.
void checkModel(const std::string& path, std::vector<Problem>& problems)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        problems.push_back(Problem{Problem::ERROR, path, 0, "could not be opened for reading"});
        return;
    }
    ObjFileSource source(file);
    ObjModel model = ObjModel::read(source);
    // Closed before the result is looked at, so that a good and a bad model leave by the same
    // path.
    std::fclose(file);
    if (model.error != ObjModel::ERROR_NONE) {
        problems.push_back(Problem{Problem::ERROR, path, model.errorLine, model.reason});
    }
}

}  // namespace

// Problems come back in the order animations, textures, models; an empty list means that none was
// found.
std::vector<Problem> DataChecker::check(const std::string& dir)
{
    std::vector<Problem> problems;
    for (const char* name : {Config::DINO_FORWARD_ANIMATION_FILE_PATH, Config::DINO_BACKWARD_ANIMATION_FILE_PATH,
                             Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH, Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH}) {
        checkAnimation(join(dir, name), problems);
    }
    for (const char* name : {Config::OCEAN_FLOOR_TEXTURE, Config::WALL_TEXTURE}) {
        checkTexture(join(dir, name), problems);
    }
    for (const char* name : {Config::TROPHY_OBJ_FILE, Config::THRONE_OBJ_FILE, Config::TORCH_OBJ_FILE}) {
        checkModel(join(dir, name), problems);
    }
    return problems;
}
