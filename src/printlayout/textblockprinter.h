#pragma once

// Prints a long styled text a block at a time: each block holds as many of the remaining lines
// as fit its height, never part of a line.
class TextBlockPrinter {
public:
    virtual ~TextBlockPrinter() = default;

    // True once every line has been drawn (at once for an empty text).
    virtual bool eof() const = 0;
    // Draws the next block with its top-left corner at (x, y), at most `height` points high. A
    // single line taller than `height` is drawn all the same, so each block moves the text on.
    virtual void DrawBlock(int x, int y, int height) = 0;
};
