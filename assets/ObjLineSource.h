#pragma once

// Where the OBJ reader takes its lines from: a file or text in memory. Lines
// come in pieces as fgets gives them from an 80-byte buffer, so a line longer
// than 79 characters arrives as several pieces.
class ObjLineSource {
public:
    static constexpr int PIECE_SIZE = 80;  // bytes of a piece, terminating NUL included

    virtual ~ObjLineSource() = default;

    // Copies the next piece (through its line feed, at most 79 characters)
    // into piece and NUL-terminates it; false at the end.
    virtual bool next(char (&piece)[PIECE_SIZE]) = 0;
    // Starts again at the first line.
    virtual void rewind() = 0;
};
