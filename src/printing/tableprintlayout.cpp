/*
 * Prints the two table listings on a page surface, each described by a Design. drawPages walks the
 * rows and turns to a new page, with a footer and repeated title and headings, whenever a row ends
 * below the design's limit. print runs drawPages twice: first on a MeasuringSurface that only
 * gathers the area the texts would cover, then on the real page with a scale that fits that area
 * inside the printable size. drawRow therefore runs twice for each row and must draw the same both
 * times.
 */
#include "printing/tableprintlayout.h"

#include "printing/pagesurface.h"
#include "table/textrows.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int kLeft = 20;
constexpr int kTitleY = 30;
constexpr int kFirstRowY = 70;
constexpr int kLineStep = 20;
constexpr int kTitleSize = 16;
constexpr int kWrapWidth = 500;
constexpr int kLongValueWrapWidth = 550;
// A third-column value longer than this many characters, counted as code points, goes on a line of
// its own.
constexpr int kLongValueLength = 25;

// What differs between the two listings.
struct Design {
    QString firstTitle;
    QString laterTitle;
    QStringList headings;
    int columnStep;
    int rowSize;
    int pageLimit; // a new page begins once a row ends below this
    int footerY;   // baseline of "Page "; the time stamp goes one line lower
    // Draws one row on the line at y; moves y down when the row takes a second line.
    std::function<void(PageSurface&, qsizetype row, int& y)> drawRow;
};

void drawTitleAndHeadings(PageSurface& page, const Design& design, const QString& title) {
    int y = kTitleY;
    page.setBold(true);
    page.setTextSize(kTitleSize);
    page.drawString(title, kLeft, y, kWrapWidth);
    y += kLineStep;
    // The row size and plain style are set back before the headings, so the rows that follow are
    // drawn in them too. MeasuringSurface forwards these calls, so the measuring pass uses the
    // same sizes.
    page.setTextSize(design.rowSize);
    page.setBold(false);
    int x = kLeft;
    for (const QString& heading : design.headings) {
        page.drawString(heading, x, y, kWrapWidth);
        x += design.columnStep;
    }
}

void drawFooter(PageSurface& page, const Design& design, int pageNumber, const QString& timeStamp) {
    page.drawString(QStringLiteral("Page ") + QString::number(pageNumber), kLeft, design.footerY,
                    kWrapWidth);
    page.drawString(timeStamp, kLeft, design.footerY + kLineStep, kWrapWidth);
}

void drawPages(PageSurface& page, const Design& design, qsizetype rowCount,
               const QString& timeStamp) {
    int pageNumber = 1;
    drawTitleAndHeadings(page, design, design.firstTitle);
    int y = kFirstRowY;
    for (qsizetype row = 0; row < rowCount; ++row) {
        design.drawRow(page, row, y);
        // y is checked after the step. For the topics, rows go at 70, 90, … 490; the row at 490
        // makes y 510, which is above 500, so each page holds 22 rows.
        y += kLineStep;
        if (y > design.pageLimit) {
            drawFooter(page, design, pageNumber, timeStamp);
            ++pageNumber;
            page.nextPage();
            drawTitleAndHeadings(page, design, design.laterTitle);
            y = kFirstRowY;
        }
    }
    // The loop writes a footer only when it turns a page, so the last page gets its footer here.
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
        // stringBounds is taken before any scaling, so covered is in layout points and can be
        // compared directly with the page size.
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
    // Example: text reaching 700 points on a page 560 wide gives a scale of 0.8. If the height
    // needs a smaller factor, that one is used, so both sides fit.
    if (covered.right() > page.Width())
        scale = std::min(scale, page.Width() / covered.right());
    if (covered.bottom() > page.Height())
        scale = std::min(scale, page.Height() / covered.bottom());
    page.setScale(scale);
    drawPages(page, design, rowCount, timeStamp);
}

int characterCount(const QString& text) {
    // Counts code points, not UTF-16 units: an emoji counts as 1, although QString::size gives 2.
    return int(text.toUcs4().size());
}
} // namespace

namespace TablePrintLayout {
void printTopics(PageSurface& page, const TextRows& topics, const QString& timeStamp) {
    Design design;
    design.firstTitle = QStringLiteral("Notara 2 Topics");
    design.laterTitle = design.firstTitle;
    design.headings = {QStringLiteral("Topic"),        QStringLiteral("Col 1 Header"),
                       QStringLiteral("Col 2 Header"), QStringLiteral("Col 3 Header"),
                       QStringLiteral("Col 4 Header"), QStringLiteral("Col 5 Header")};
    design.columnStep = 110;
    design.rowSize = 12;
    design.pageLimit = 500;
    design.footerY = 520;
    design.drawRow = [&topics](PageSurface& page, qsizetype row, int& y) {
        int x = kLeft;
        // Six cells at x = 20, 130, 240, 350, 460 and 570, one step of 110 apart.
        for (int column = 0; column < 6; ++column) {
            page.drawString(topics.cell(row, column), x, y, kWrapWidth);
            x += 110;
        }
    };
    print(page, design, topics.rowCount(), timeStamp);
}

void printTopicRows(PageSurface& page, const TextRows& rows, const QString& topic,
                    const QStringList& headings, const QString& ch3Name, const QString& timeStamp) {
    // Five columns at x = 20, 160, 300, 440 and 580.
    constexpr int kStep = 140;
    Design design;
    design.firstTitle = QStringLiteral("Notara 2 - ") + topic;
    design.laterTitle = topic;
    design.headings = headings;
    design.columnStep = kStep;
    design.rowSize = 8;
    design.pageLimit = 520;
    design.footerY = 540;
    design.drawRow = [&rows, &ch3Name](PageSurface& page, qsizetype row, int& y) {
        int x = kLeft;
        page.drawString(rows.cell(row, 0), x, y, kWrapWidth);
        x += kStep;
        page.drawString(rows.cell(row, 1), x, y, kWrapWidth);
        x += kStep;
        const QString value = rows.cell(row, 2);
        // The test is made before drawing, so the third column shows the placeholder and the full
        // value moves below the row.
        const bool longValue = characterCount(value) > kLongValueLength;
        page.drawString(longValue ? QStringLiteral("See next line") : value, x, y, kWrapWidth);
        x += kStep;
        page.drawString(rows.cell(row, 3), x, y, kWrapWidth);
        x += kStep;
        page.drawString(rows.cell(row, 4), x, y, kWrapWidth);
        if (longValue) {
            // This moves the caller's y, so the row takes 40 points, and drawPages's page check
            // sees the lower line.
            y += kLineStep;
            page.drawString(QStringLiteral("  ") + ch3Name + QStringLiteral(":  ") + value, kLeft,
                            y, kLongValueWrapWidth);
        }
    };
    print(page, design, rows.rowCount(), timeStamp);
}
} // namespace TablePrintLayout
