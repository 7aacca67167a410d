/*
 * Places the help text on portrait pages by sizes derived from the printable area. Each page gets
 * a text block 36 points in from the left and top and blockHeight high, with a footer of page
 * number and time stamp below it. printPages asks the TextBlockPrinter for blocks until it reports
 * eof, turning the page between blocks.
 */
#include "printlayout/helpprintlayout.h"

#include "printlayout/pagesurface.h"
#include "printlayout/textblockprinter.h"

#include <QCoreApplication>

namespace {
constexpr int kTextLeft = 36;
constexpr int kTextTop = 36;
constexpr int kPageNumberX = 40;
constexpr int kTimeStampX = 100;

// The two sizes the layout is reckoned from: W and H, the printable width less 36 and the
// printable height less 24.
int layoutWidth(int pageWidth) {
    return pageWidth - 36;
}
int layoutHeight(int pageHeight) {
    return pageHeight - 24;
}
int blockHeight(int pageHeight) {
    return layoutHeight(pageHeight) - 60;
}

void drawFooter(PageSurface& page, int pageNumber, int y, const QString& timeStamp) {
    page.drawString(QCoreApplication::translate("HelpPrintLayout", "page ") +
                        QString::number(pageNumber),
                    kPageNumberX, y);
    page.drawString(timeStamp, kTimeStampX, y);
}
} // namespace

namespace HelpPrintLayout {
bool hasRoom(int pageWidth, int pageHeight) {
    // Example: a 540 by 720 page gives textWidth 468 and blockHeight 636. Room needs a width above
    // 72 and a height above 84.
    return textWidth(pageWidth) > 0 && blockHeight(pageHeight) > 0;
}

int textWidth(int pageWidth) {
    return layoutWidth(pageWidth) - 36;
}

void printPages(PageSurface& page, TextBlockPrinter& text, const QString& timeStamp) {
    const int h = layoutHeight(page.Height());
    int pageNumber = 1;
    // An empty text is eof at once: nothing is drawn but one footer, page 1, at h.
    while (!text.eof()) {
        text.DrawBlock(kTextLeft, kTextTop, blockHeight(page.Height()));
        // The page is turned only while text remains, so no blank page follows the last block.
        if (!text.eof()) {
            drawFooter(page, pageNumber, h - 16, timeStamp);
            ++pageNumber;
            page.nextPage();
        }
    }
    drawFooter(page, pageNumber, h, timeStamp);
}
} // namespace HelpPrintLayout
