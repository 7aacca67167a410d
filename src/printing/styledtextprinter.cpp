/*
 * Copies a styled document, lays the copy out in points at a fixed wrap width, and records every
 * line's top and bottom in document coordinates. Each DrawBlock call then takes whole lines from
 * that list, starting at m_next. It hands the surface one strip per call until the list is used
 * up.
 */
#include "printing/styledtextprinter.h"

#include "printlayout/pagesurface.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
constexpr int kDotsPerMeterAt72Dpi = 2835; // 72 / 0.0254, so the image reports 72 dots per inch
} // namespace

StyledTextPrinter::StyledTextPrinter(const QTextDocument& text, PageSurface& page, int wrapWidth)
    : m_pointDevice(1, 1, QImage::Format_ARGB32), m_page(page) {
    m_pointDevice.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    m_pointDevice.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    m_document.reset(text.clone());
    // The paint device is set before any layout, so font metrics come from the 72-dpi image rather
    // than from the screen.
    m_document->documentLayout()->setPaintDevice(&m_pointDevice);
    m_document->setUseDesignMetrics(true);
    m_document->setDocumentMargin(0);
    m_document->setTextWidth(wrapWidth);

    if (m_document->isEmpty())
        return;
    // Forces the layout now, so each block's layout holds the positions the loop reads. A line's
    // place is its block's top plus its own rect.
    m_document->size(); // lays the whole copy out now
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const qreal blockTop = lines->position().y();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QRectF line = lines->lineAt(i).rect();
            m_lines.append({blockTop + line.top(), blockTop + line.bottom()});
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

void StyledTextPrinter::DrawBlock(int x, int y, int height) {
    if (eof())
        return;
    const qreal top = m_lines[m_next].top;
    // Example: line bottoms 14, 28, 42 from a top of 0, with height 30. end stops at 2, since 42
    // is more than 30, so the strip is 28 high and m_next becomes 2.
    qsizetype end = m_next + 1; // a line taller than the block still goes, so the text moves on
    while (end < m_lines.size() && m_lines[end].bottom - top <= height)
        ++end;
    m_page.drawDocumentPart(*m_document, x, y, top, m_lines[end - 1].bottom - top);
    m_next = end;
}
