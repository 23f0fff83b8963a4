/*
 * Composes the what() text from path, line and reason, and keeps each part for the getters.
 */
#include "anim/AnimationFileError.h"

AnimationFileError::AnimationFileError(const std::string& filePath, int lineNumber,
                                       const std::string& why)
    : std::runtime_error("File " + filePath + ", line " + std::to_string(lineNumber) + ": " + why +
                         "."),
      path(filePath),
      line(lineNumber),
      reason(why)
{
}
