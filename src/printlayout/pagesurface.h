#pragma once

#include <QRectF>
#include <QString>

class QTextDocument;

// The pages of one print job as the printing code sees them. Everything is in points (72 to the
// inch on paper, whatever the printer's resolution), measured from the top-left corner of the
// page's printable area. Text is drawn in the surface's default font; a surface starts plain,
// at 12 points.
class PageSurface {
public:
    virtual ~PageSurface() = default;

    // The printable area of a page.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void setBold(bool bold) = 0;
    virtual void setTextSize(int points) = 0;

    // Draws `text` as plain text (no markup, no access keys) with its first baseline at (x, y).
    // With a wrap width above 0, a text wider than that goes on in further lines below the first;
    // with 0 it stays on one line.
    virtual void drawString(const QString& text, int x, int y, int wrapWidth = 0) = 0;
    // Where drawString would put the text with the same arguments and the current style, before
    // any scaling: as wide as its widest line, as high as its first. (The further lines of a long
    // text run on into the space below, whatever the page.)
    virtual QRectF stringBounds(const QString& text, int x, int y, int wrapWidth = 0) = 0;

    // Draws the strip of a laid-out document between the heights `top` and `top + height`
    // (points from the document's top) with the strip's top-left corner at (x, y).
    virtual void drawDocumentPart(const QTextDocument& document, int x, int y, qreal top,
                                  qreal height) = 0;

    // Everything drawn from now on is drawn `factor` times as large, from the printable area's
    // top-left corner: below 1 it fits a layout made for a larger page onto this one.
    virtual void setScale(qreal factor) = 0;

    virtual void nextPage() = 0;

    // Ends the job and hands the pages over: false when the printer or the file refused them.
    virtual bool finish() = 0;
};
