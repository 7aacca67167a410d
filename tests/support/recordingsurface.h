#pragma once

#include "printlayout/pagesurface.h"

#include <memory>
#include <QList>
#include <QStringList>

// A page surface that draws nothing and records every call, page by page: each text with the
// style it was drawn in, each strip of a document with the lines it holds, each scale, the end of
// the job. Its text measure is plain: a character is half the text size wide, a line 1.2 times
// the size high, a text no wider than its wrap width.
class RecordingSurface : public PageSurface {
public:
    struct Text {
        QString text;
        int x;
        int y;
        int wrapWidth;
        bool bold;
        int size;
        bool operator==(const Text&) const = default;
    };
    struct DocumentPart {
        int x;
        int y;
        qreal top;
        qreal height;
        QStringList lines; // the document's lines wholly inside the strip, in order
        int cutLines;      // lines the strip's edges cut through
    };
    struct Page {
        QList<Text> texts;
        QList<DocumentPart> parts;
    };
    struct Record {
        QList<Page> pages{Page()};
        QList<qreal> scales;
        bool finished = false;
    };

    RecordingSurface(int width, int height, std::shared_ptr<Record> record);

    // The area a text covers in this surface's measure.
    static QRectF measure(const QString& text, int x, int y, int wrapWidth, int size);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void setBold(bool bold) override { m_bold = bold; }
    void setTextSize(int points) override { m_size = points; }
    void drawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    QRectF stringBounds(const QString& text, int x, int y, int wrapWidth = 0) override;
    void drawDocumentPart(const QTextDocument& document, int x, int y, qreal top,
                          qreal height) override;
    void setScale(qreal factor) override { m_record->scales.append(factor); }
    void nextPage() override { m_record->pages.append(Page()); }
    bool finish() override;

private:
    int m_width;
    int m_height;
    std::shared_ptr<Record> m_record;
    bool m_bold = false;
    int m_size = 12;
};
