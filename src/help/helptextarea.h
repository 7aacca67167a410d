#pragma once

#include <QPlainTextEdit>

// The Help window's text area. Its selection shows only while it has the focus: when the focus
// goes elsewhere the selection is kept aside (and still reported), and it comes back with the
// focus. Hiding it this way leaves the styles of the selected text as they are. What is pasted
// or dropped into it comes in as plain text.
class HelpTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HelpTextArea(QWidget* parent = nullptr);

    // The selection, hidden or not: where it starts and how many characters it holds.
    int selStart() const;
    int selLength() const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Qt's own version crashes on an empty clipboard and would take rich text.
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Sets the cursor without scrolling the text.
    void setCursorInPlace(int anchor, int position);

    bool m_hidden = false;
    bool m_settingCursor = false;
    int m_keptAnchor = 0;
    int m_keptPosition = 0;
};
