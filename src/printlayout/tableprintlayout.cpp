#include "printlayout/tableprintlayout.h"

#include "printlayout/pagesurface.h"
#include "table/textrows.h"

#include <algorithm>
#include <functional>
#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace {
constexpr int kLeft = 20;
constexpr int kTitleY = 30;
constexpr int kFirstRowY = 70;
constexpr int kLineStep = 20;
constexpr int kTitleSize = 16;
constexpr int kWrapWidth = 500;
constexpr int kLongValueWrapWidth = 550;
constexpr int kLongValueLength = 25;
// Blank room kept between the end of a cell's text and the next column.
constexpr int kColumnGap = 8;

// What differs between the two listings.
struct Design {
    QString firstTitle;
    QString laterTitle;
    QStringList headings;
    int columns;
    int columnStep;
    int rowSize;
    int pageLimit; // a new page begins once a row ends below this
    int footerY;   // baseline of "Page "; the time stamp goes one line lower
    // Draws one row on the line at y; moves y down when the row takes a second line.
    std::function<void(PageSurface&, const Design&, qsizetype row, int& y)> drawRow;
};

// `text` as it fits on one line `room` points wide in the page's current style: whole when it
// fits, otherwise as much of its beginning as fits, followed by "…". A long value thus stays on
// its own line and in its own column instead of running over its neighbours or off the paper.
QString fitted(PageSurface& page, const QString& text, int room) {
    const auto fits = [&page, room](const QString& line) {
        return page.stringBounds(line, 0, 0).width() <= room;
    };
    if (fits(text))
        return text;
    // Cut only between characters as the reader sees them, never inside an accented letter or
    // an emoji; the longest beginning that fits wins (a beginning's width grows with its length).
    QList<qsizetype> cuts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < text.size();
         at = graphemes.toNextBoundary())
        cuts << at;
    const auto shortened = [&text](qsizetype cut) {
        QString beginning = text.left(cut);
        while (!beginning.isEmpty() && beginning.back().isSpace())
            beginning.chop(1);
        return beginning + QChar(0x2026);
    };
    const auto tooLong = std::partition_point(cuts.cbegin(), cuts.cend(),
                                              [&](qsizetype cut) { return fits(shortened(cut)); });
    return shortened(tooLong == cuts.cbegin() ? 0 : *(tooLong - 1));
}

// Draws one cell of the heading line or of a row, cut to its column: up to the next column less
// a gap, or for the last column up to the printable area's right edge less the margin that the
// table keeps on the left.
void drawCell(PageSurface& page, const Design& design, int column, const QString& text, int y) {
    const int x = kLeft + column * design.columnStep;
    int room = design.columnStep - kColumnGap;
    if (column == design.columns - 1)
        room = std::min(kWrapWidth, std::max(room, page.Width() - kLeft - x));
    page.drawString(fitted(page, text, room), x, y, kWrapWidth);
}

void drawTitleAndHeadings(PageSurface& page, const Design& design, const QString& title) {
    int y = kTitleY;
    page.setBold(true);
    page.setTextSize(kTitleSize);
    page.drawString(fitted(page, title, kWrapWidth), kLeft, y, kWrapWidth);
    y += kLineStep;
    page.setTextSize(design.rowSize);
    page.setBold(false);
    for (int column = 0; column < design.columns; ++column)
        drawCell(page, design, column, design.headings.value(column), y);
}

void drawFooter(PageSurface& page, const Design& design, int pageNumber, const QString& timeStamp) {
    page.drawString(QCoreApplication::translate("TablePrintLayout", "Page ") +
                        QString::number(pageNumber),
                    kLeft, design.footerY, kWrapWidth);
    page.drawString(timeStamp, kLeft, design.footerY + kLineStep, kWrapWidth);
}

void drawPages(PageSurface& page, const Design& design, qsizetype rowCount,
               const QString& timeStamp) {
    int pageNumber = 1;
    drawTitleAndHeadings(page, design, design.firstTitle);
    int y = kFirstRowY;
    for (qsizetype row = 0; row < rowCount; ++row) {
        design.drawRow(page, design, row, y);
        y += kLineStep;
        if (y > design.pageLimit) {
            drawFooter(page, design, pageNumber, timeStamp);
            ++pageNumber;
            page.nextPage();
            drawTitleAndHeadings(page, design, design.laterTitle);
            y = kFirstRowY;
        }
    }
    drawFooter(page, design, pageNumber, timeStamp);
}

// Stands in for the page while the layout is measured: draws nothing, and collects the area that
// all the texts of all the pages would cover.
class MeasuringSurface : public PageSurface {
public:
    explicit MeasuringSurface(PageSurface& page) : m_page(page) {}

    QRectF covered() const { return m_covered; }

    int Width() const override { return m_page.Width(); }
    int Height() const override { return m_page.Height(); }
    void setBold(bool bold) override { m_page.setBold(bold); }
    void setTextSize(int points) override { m_page.setTextSize(points); }
    void drawString(const QString& text, int x, int y, int wrapWidth) override {
        m_covered |= m_page.stringBounds(text, x, y, wrapWidth);
    }
    QRectF stringBounds(const QString& text, int x, int y, int wrapWidth) override {
        return m_page.stringBounds(text, x, y, wrapWidth);
    }
    void drawDocumentPart(const QTextDocument&, int, int, qreal, qreal) override {}
    void setScale(qreal) override {}
    void nextPage() override {}
    bool finish() override { return true; }

private:
    PageSurface& m_page;
    QRectF m_covered;
};

void print(PageSurface& page, const Design& design, qsizetype rowCount, const QString& timeStamp) {
    // The layout was made for a landscape page of at least 580 points plus a column's width by
    // 560; a smaller one gets it all scaled down rather than losing what falls off the edge.
    MeasuringSurface measure(page);
    drawPages(measure, design, rowCount, timeStamp);
    const QRectF covered = measure.covered();
    qreal scale = 1;
    if (covered.right() > page.Width())
        scale = std::min(scale, page.Width() / covered.right());
    if (covered.bottom() > page.Height())
        scale = std::min(scale, page.Height() / covered.bottom());
    page.setScale(scale);
    drawPages(page, design, rowCount, timeStamp);
}

int characterCount(const QString& text) {
    return int(text.toUcs4().size());
}
} // namespace

namespace TablePrintLayout {
void printTopics(PageSurface& page, const TextRows& topics, const QString& timeStamp) {
    Design design;
    design.firstTitle = QCoreApplication::translate("TablePrintLayout", "Notara 2 Topics");
    design.laterTitle = design.firstTitle;
    design.headings = {QCoreApplication::translate("TablePrintLayout", "Topic"),
                       QCoreApplication::translate("TablePrintLayout", "Col 1 Header"),
                       QCoreApplication::translate("TablePrintLayout", "Col 2 Header"),
                       QCoreApplication::translate("TablePrintLayout", "Col 3 Header"),
                       QCoreApplication::translate("TablePrintLayout", "Col 4 Header"),
                       QCoreApplication::translate("TablePrintLayout", "Col 5 Header")};
    design.columns = 6;
    design.columnStep = 110;
    design.rowSize = 12;
    design.pageLimit = 500;
    design.footerY = 520;
    design.drawRow = [&topics](PageSurface& page, const Design& design, qsizetype row, int& y) {
        for (int column = 0; column < design.columns; ++column)
            drawCell(page, design, column, topics.cell(row, column), y);
    };
    print(page, design, topics.rowCount(), timeStamp);
}

void printTopicRows(PageSurface& page, const TextRows& rows, const QString& topic,
                    const QStringList& headings, const QString& ch3Name, const QString& timeStamp) {
    Design design;
    design.firstTitle = QCoreApplication::translate("TablePrintLayout", "Notara 2 - ") + topic;
    design.laterTitle = topic;
    design.headings = headings;
    design.columns = 5;
    design.columnStep = 140;
    design.rowSize = 8;
    design.pageLimit = 520;
    design.footerY = 540;
    design.drawRow = [&rows, &ch3Name](PageSurface& page, const Design& design, qsizetype row,
                                       int& y) {
        const QString value = rows.cell(row, 2);
        const bool longValue = characterCount(value) > kLongValueLength;
        for (int column = 0; column < design.columns; ++column) {
            const QString shown =
                column == 2 && longValue
                    ? QCoreApplication::translate("TablePrintLayout", "See next line")
                    : rows.cell(row, column);
            drawCell(page, design, column, shown, y);
        }
        if (longValue) {
            y += kLineStep;
            const QString line = QStringLiteral("  ") + ch3Name + QStringLiteral(":  ") + value;
            page.drawString(fitted(page, line, kLongValueWrapWidth), kLeft, y, kLongValueWrapWidth);
        }
    };
    print(page, design, rows.rowCount(), timeStamp);
}
} // namespace TablePrintLayout
