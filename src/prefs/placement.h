#pragma once

// Where the Help window and the About box go: 20 points below and right of a main window, or,
// when that would take the window past the bottom of the screen's usable area, that far above
// the bottom instead.
namespace Placement {
inline constexpr int kOffset = 20;

// Whether a window `height` high, with its top at `top`, would end below `availableBottom`.
// A window whose bottom edge lies exactly on it still fits.
bool runsPastBottom(int availableBottom, int height, int top);

// The top that ends the window `kOffset` above `availableBottom`.
int raisedTop(int availableBottom, int height);

// The top or left `kOffset` past a main window's, kept within the range of an int.
int offset(int edge);
} // namespace Placement
