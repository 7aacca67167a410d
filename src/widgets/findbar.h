#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The find bar below a main window's buttons: a field for the text to find, how many rows show
// ("N of M rows", and ", K new" while rows added or changed during the find show without
// holding its text) and a button that ends the find. Escape in the field ends it as well.
class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* count() const { return m_count; }
    QToolButton* closeButton() const { return m_close; }
    void setCounts(qsizetype shown, qsizetype total, qsizetype kept = 0);
    // While the list's file is still being read: how far it has come, in place of the counts.
    void setLoading(int percent);
    // "Loading… 45%"
    static QString loadingText(int percent);
    // Where the counts begin, from the bar's left edge.
    static int countLeft();

signals:
    void textChanged(const QString& text);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    QLabel* m_count;
    QToolButton* m_close;
};
