#pragma once

#include <QSize>

// The sizes the two main windows' content areas allow, known also where the window itself is
// not made (the preferences keep the Specific Topic window's place while it is closed).
namespace WindowSizes {
inline QSize topicsDesign() {
    return {712, 280};
}
inline QSize topicsMinimum() {
    return {712, 280};
}
inline QSize topicsMaximum() {
    return {712, 10000};
}
inline QSize specificTopicDesign() {
    return {990, 256};
}
inline QSize specificTopicMinimum() {
    return {990, 256};
}
inline QSize specificTopicMaximum() {
    return {990, 32000};
}
// Where the Specific Topic window first opens when no place was saved for it.
constexpr int kSpecificTopicFirstTopLeft = 100;
} // namespace WindowSizes
