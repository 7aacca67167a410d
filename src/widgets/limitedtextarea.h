#pragma once

#include <QPlainTextEdit>

// A multi-line field that wraps its text, holds at most `limit` characters and never takes a
// TAB or a line end: Tab moves the focus, Return is refused, and pasted breaks become spaces.
class LimitedTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextArea(int limit, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    int limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    void insertLimited(const QString& text);
    int m_limit;
};
