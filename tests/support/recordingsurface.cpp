/*
 * Records drawing instead of painting it: each string and each piece of a text document is
 * appended to the last page of the shared Record, with the current bold flag and size. Text is
 * measured by a fixed rule rather than a font. drawString and drawDocumentPart call pages.last(),
 * so a page must already be in the record.
 */
#include "support/recordingsurface.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

RecordingSurface::RecordingSurface(int width, int height, std::shared_ptr<Record> record)
    : m_width(width), m_height(height), m_record(std::move(record)) {}

// Each character counts as half the size wide and a line as 1.2 sizes tall. For example, 10
// characters at size 12 give 60, capped to 40 by a wrap width of 40, in a box from y−12 that is
// 14.4 tall.
QRectF RecordingSurface::measure(const QString& text, int x, int y, int wrapWidth, int size) {
    const qreal width = text.size() * size * 0.5;
    const qreal widest = wrapWidth > 0 ? std::min<qreal>(width, wrapWidth) : width;
    return QRectF(x, y - size, widest, size * 1.2);
}

void RecordingSurface::drawString(const QString& text, int x, int y, int wrapWidth) {
    m_record->pages.last().texts.append({text, x, y, wrapWidth, m_bold, m_size});
}

QRectF RecordingSurface::stringBounds(const QString& text, int x, int y, int wrapWidth) {
    return measure(text, x, y, wrapWidth, m_size);
}

void RecordingSurface::drawDocumentPart(const QTextDocument& document, int x, int y, qreal top,
                                        qreal height) {
    DocumentPart part{x, y, top, height, {}, 0};
    const qreal bottom = top + height;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal lineTop = layout->position().y() + line.rect().top();
            const qreal lineBottom = layout->position().y() + line.rect().bottom();
            constexpr qreal kRounding = 1e-6;
            // Lines wholly inside top..top+height are kept, with a tolerance for rounding. Lines
            // that only overlap the band are counted as cut, and lines outside it are ignored.
            if (lineTop >= top - kRounding && lineBottom <= bottom + kRounding)
                part.lines.append(block.text().mid(line.textStart(), line.textLength()));
            else if (lineBottom > top && lineTop < bottom)
                ++part.cutLines;
        }
    }
    m_record->pages.last().parts.append(part);
}

bool RecordingSurface::finish() {
    m_record->finished = true;
    return true;
}
