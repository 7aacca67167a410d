#pragma once

#include <QString>

class PageSurface;
class TextBlockPrinter;

// The printed help text, on portrait pages: a block of the text at the top of each page and,
// below it, "page " with the page number and the time stamp of the print command. The footer of
// the last page stands 16 points lower than on the pages before it.
namespace HelpPrintLayout {
// Whether a page of this printable size leaves room for any text at all.
bool hasRoom(int pageWidth, int pageHeight);
// The width at which the text wraps on such a page.
int textWidth(int pageWidth);

// Prints the text, which must wrap at textWidth(page.Width()), on as many pages as it needs.
// Only for a page that hasRoom().
void printPages(PageSurface& page, TextBlockPrinter& text, const QString& timeStamp);
} // namespace HelpPrintLayout
