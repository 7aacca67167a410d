#pragma once

#include <QString>

#include <array>

// The text of the Help window: nine sections, each a heading (its words and a colon) on a line of
// its own followed by one paragraph on one line, an empty line between two sections and no line
// break at the end. A line break is one character ('\n'), so each counts as one in the offsets.
namespace HelpText {
inline constexpr int kSectionCount = 9;

// A stretch of text(): the offset of its first character and its length, in UTF-16 units (the
// units of QString and of a text document's positions).
struct Range {
    int start;
    int length;
    friend bool operator==(const Range&, const Range&) = default;
};

// The whole text, as the Help window first shows it, in the user's language.
QString text();

// Where each heading (its words and the colon) stands in text(), in the order of the sections.
// Computed from the sections as translated, so a longer sentence moves the later headings along.
std::array<Range, kSectionCount> headingRanges();
} // namespace HelpText
