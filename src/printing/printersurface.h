#pragma once

#include "printlayout/pagesurface.h"

#include <memory>
#include <QPainter>

class QPrinter;
class QTextLayout;

// The pages of a real print job: Qt's printer and a painter on it whose units are points. Text is
// laid out with the font's design metrics, so a line is as wide on paper as it was measured,
// whatever the printer's resolution.
class PrinterSurface : public PageSurface {
public:
    // A printer for a new print command, set up for landscape or portrait pages.
    static std::unique_ptr<QPrinter> newPrinter(bool landscape);

    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    ~PrinterSurface() override;

    QPrinter& printer() const { return *m_printer; }

    int Width() const override;
    int Height() const override;
    void setBold(bool bold) override { m_bold = bold; }
    void setTextSize(int points) override { m_textSize = points; }
    void drawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    QRectF stringBounds(const QString& text, int x, int y, int wrapWidth = 0) override;
    void drawDocumentPart(const QTextDocument& document, int x, int y, qreal top,
                          qreal height) override;
    void setScale(qreal factor) override;
    void nextPage() override;
    bool finish() override;

private:
    // The painter, with the job begun on first use; nullptr when the printer refused the job.
    QPainter* painter();
    void applyScale();
    // Lays out `text` in the current style, the first line's top at 0.
    std::unique_ptr<QTextLayout> layOut(const QString& text, int wrapWidth) const;

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_failed = false;
    bool m_bold = false;
    int m_textSize = 12;
    qreal m_scale = 1;
};
