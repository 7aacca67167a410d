#pragma once

#include "printlayout/textblockprinter.h"

#include <memory>
#include <QImage>
#include <QList>

class PageSurface;
class QTextDocument;

// Prints a styled text (a text area's document, with its fonts, bold and colours) block by block
// on a page surface. It works on a copy laid out in points at the given wrapping width, so the
// document shown in a window is left as it is.
class StyledTextPrinter : public TextBlockPrinter {
public:
    StyledTextPrinter(const QTextDocument& text, PageSurface& page, int wrapWidth);
    ~StyledTextPrinter() override;

    bool eof() const override { return m_next >= m_lines.size(); }
    void DrawBlock(int x, int y, int height) override;

private:
    struct Line {
        qreal top;
        qreal bottom;
    };

    QImage m_pointDevice; // 72 to the inch: the copy's fonts are laid out in points
    std::unique_ptr<QTextDocument> m_document;
    PageSurface& m_page;
    QList<Line> m_lines;  // every line of the laid-out copy, top to bottom
    qsizetype m_next = 0; // the first line not yet drawn
};
