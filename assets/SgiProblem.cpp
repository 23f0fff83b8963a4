/*
 * Turns an SgiError and the numbers behind it into an SgiProblem with a one-line reason. Faults of
 * the whole file go through inFile and faults of a single row through inRow; both start from a
 * fresh problem, store the error and choose the wording in a switch.
 */
#include "assets/SgiProblem.h"

#include "assets/SgiImage.h"

SgiProblem SgiProblem::inFile(SgiError error, int width, int height, int channels, int bytesPerChannel)
{
    SgiProblem problem;
    problem.error = error;
    switch (error) {
    case SgiError::TRUNCATED_HEADER:
        problem.reason = "the file ends inside its header";
        break;
    case SgiError::UNSUPPORTED_CHANNELS:
        // Only this case fills channelCount, so the refused count can be had without parsing the
        // reason.
        problem.channelCount = channels;
        problem.reason = std::to_string(channels) + "-component images not implemented";
        break;
    case SgiError::WIDE_CHANNELS:
        problem.reason = std::to_string(bytesPerChannel) + " bytes per channel; only 1 is supported";
        break;
    case SgiError::BAD_SIZE:
        // With a MAX_SIDE of 4096, a 5000 x 0 image gives "an image of 5000 x 0 pixels; width and
        // height must be 1 to 4096".
        problem.reason = "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; width and height must be 1 to " + std::to_string(SgiImage::MAX_SIDE);
        break;
    case SgiError::TRUNCATED_TABLES:
        problem.reason = "the run-length row tables run past the end of the file";
        break;
    case SgiError::OUT_OF_MEMORY:
        problem.reason = "Out of memory!";
        break;
    // Row errors passed to this method get this general text but keep their own code in error.
    default:
        problem.reason = "unreadable image";
        break;
    }
    return problem;
}

SgiProblem SgiProblem::inRow(SgiError error, int y, int z, std::size_t width, std::size_t length)
{
    SgiProblem problem;
    problem.error = error;
    const std::string row = "row " + std::to_string(y) + " of channel " + std::to_string(z);
    switch (error) {
    case SgiError::ROW_BEYOND_END:
        problem.reason = row + " runs past the end of the file";
        break;
    case SgiError::ROW_TOO_LONG:
        // The 256 is part of the text, so it has to follow SgiImage::ROW_BUFFER_FACTOR if that
        // changes.
        problem.reason = "run-length " + row + " is " + std::to_string(length) +
                         " bytes long, more than the 256 x width bytes it may take";
        break;
    case SgiError::RUN_OVERFLOW:
        problem.reason = "run-length " + row + " decodes to more than " + std::to_string(width) + " pixels";
        break;
    case SgiError::MISSING_END_PACKET:
        problem.reason = "run-length " + row + " lacks its end packet";
        break;
    case SgiError::SHORT_ROW:
        problem.reason = "run-length " + row + " decodes to fewer than " + std::to_string(width) + " pixels";
        break;
    default:
        problem.reason = row + " is unreadable";
        break;
    }
    return problem;
}
