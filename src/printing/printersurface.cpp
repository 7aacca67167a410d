#include "printing/printersurface.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// The line width of a text that is not wrapped: wider than any paper.
constexpr qreal kUnwrapped = 1e6;
} // namespace

std::unique_ptr<QPrinter> PrinterSurface::newPrinter(bool landscape) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterSurface::~PrinterSurface() {
    finish();
}

int PrinterSurface::Width() const {
    return m_printer->pageLayout().paintRectPoints().width();
}

int PrinterSurface::Height() const {
    return m_printer->pageLayout().paintRectPoints().height();
}

QPainter* PrinterSurface::painter() {
    if (m_failed)
        return nullptr;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(m_printer.get())) {
            m_failed = true;
            return nullptr;
        }
        applyScale();
    }
    return &m_painter;
}

void PrinterSurface::applyScale() {
    // The painter's units become points, then the layout's own scale.
    m_painter.resetTransform();
    m_painter.scale(m_printer->logicalDpiX() / 72.0 * m_scale,
                    m_printer->logicalDpiY() / 72.0 * m_scale);
}

void PrinterSurface::setScale(qreal factor) {
    m_scale = factor;
    if (m_painter.isActive())
        applyScale();
}

std::unique_ptr<QTextLayout> PrinterSurface::layOut(const QString& text, int wrapWidth) const {
    // A size in pixels of a painter whose units are points is a size in points.
    QFont font;
    font.setPixelSize(std::max(1, m_textSize));
    font.setBold(m_bold);
    auto layout = std::make_unique<QTextLayout>(text, font, m_printer.get());
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal top = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : kUnwrapped);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout->endLayout();
    return layout;
}

void PrinterSurface::drawString(const QString& text, int x, int y, int wrapWidth) {
    const std::unique_ptr<QTextLayout> layout = layOut(text, wrapWidth);
    QPainter* p = painter();
    if (!p || layout->lineCount() == 0)
        return;
    p->setPen(Qt::black);
    layout->draw(p, QPointF(x, y - layout->lineAt(0).ascent()));
}

QRectF PrinterSurface::stringBounds(const QString& text, int x, int y, int wrapWidth) {
    const std::unique_ptr<QTextLayout> layout = layOut(text, wrapWidth);
    if (layout->lineCount() == 0)
        return {};
    QRectF bounds = layout->lineAt(0).naturalTextRect();
    for (int i = 1; i < layout->lineCount(); ++i)
        bounds.setWidth(std::max(bounds.width(), layout->lineAt(i).naturalTextWidth()));
    return bounds.translated(x, y - layout->lineAt(0).ascent());
}

void PrinterSurface::drawDocumentPart(const QTextDocument& document, int x, int y, qreal top,
                                      qreal height) {
    QPainter* p = painter();
    if (!p)
        return;
    p->save();
    p->translate(x, y);
    // Only the strip's top and bottom edges clip; sideways the text is as wide as it was laid out.
    const qreal width = std::max<qreal>(document.size().width(), Width());
    p->setClipRect(QRectF(-x, 0, width + x, height));
    p->translate(0, -top);
    // The lines just above and below the strip touch its edges; drawn and clipped away, their
    // text would still be in the file (found by a search, copied out of a PDF).
    constexpr qreal kTouching = 0.1;
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, top + kTouching, width, height - 2 * kTouching);
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(p, context);
    p->restore();
}

void PrinterSurface::nextPage() {
    // A page that is still empty must exist all the same before the next one begins.
    if (painter())
        m_printer->newPage();
}

bool PrinterSurface::finish() {
    if (m_painter.isActive())
        m_painter.end();
    return !m_failed;
}
