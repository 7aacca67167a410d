#include "prefs/placement.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace {
// Saved geometry comes from a file the user may have edited: any int must give a sane result.
int clampToInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}
} // namespace

namespace Placement {
bool runsPastBottom(int availableBottom, int height, int top) {
    return qint64(availableBottom) < qint64(height) + top;
}

int raisedTop(int availableBottom, int height) {
    return clampToInt(qint64(availableBottom) - height - kOffset);
}

int offset(int edge) {
    return clampToInt(qint64(edge) + kOffset);
}
} // namespace Placement
