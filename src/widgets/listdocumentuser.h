#pragma once

#include "document/documentuser.h"

#include <functional>
#include <optional>
#include <QSignalBlocker>
#include <QStringList>

class ListBox;
class QWidget;

// A main window as the user of its table document: it asks the questions about the file over
// the window, holds the document's changes off while a question, a menu or a drag is up, and
// keeps the list's selection and scroll position when the rows are read again. While nobody is
// there to answer (the program closing on a signal), it keeps both versions and says nothing.
class ListDocumentUser : public DocumentUser {
public:
    ListDocumentUser(QWidget* window, ListBox* list, std::function<bool()> nobodyToAsk);

    bool busy() const override;
    VersionChoice chooseVersion(const QString& text) override;
    void tell(const QString& text) override;
    // In the window's title for a while, after the title the window had.
    void note(const QString& text) override;
    void aboutToReadAgain() override;
    void readAgain() override;
    QDateTime now() const override;

private:
    QWidget* m_window;
    ListBox* m_list;
    std::function<bool()> m_nobodyToAsk;
    // The list as it was before the rows were read again.
    int m_selected = -1;
    QStringList m_selectedCells;
    int m_scroll = 0;
    std::optional<QSignalBlocker> m_quiet;
};
