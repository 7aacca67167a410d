#pragma once

#include "document/documentuser.h"
#include "document/filekeeper.h"
#include "platform/fileio.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>

class ListBox;
class QWidget;

// A window's side of its list's file: the FileKeeper does the work (background saves, changes
// by other programs, conflicts), and this answers for the window: it asks the questions over
// the window, holds changes off while a question, a menu or a drag is up, and keeps the list's
// selection and scroll position when the rows are read again.
class FileGuard : public QObject, public DocumentUser {
    Q_OBJECT
public:
    // `window` asks the questions; `list` shows the file's rows.
    FileGuard(QWidget* window, ListBox* list);

    void seen(const QString& path, const FileIO::ReadResult& read) { m_keeper->seen(path, read); }
    void forget() { m_keeper->forget(); }
    QString path() const { return m_keeper->path(); }

    using Result = FileKeeper::Result;
    Result save(const QString& path, const QString& what, QString* error) {
        return m_keeper->save(path, what, error);
    }
    void setSaveSoon(std::function<void()> saveSoon) { m_keeper->setSaveSoon(std::move(saveSoon)); }
    void setFailureReport(std::function<void(const QString& path, const QString& error)> report) {
        m_keeper->setFailureReport(std::move(report));
    }
    void saveInBackground(const QString& path, const QString& what) {
        m_keeper->saveInBackground(path, what);
    }
    bool holdsUnsavedChange() const { return m_keeper->holdsUnsavedChange(); }
    bool savingInBackground() const { return m_keeper->savingInBackground(); }
    void finishBackgroundSave() { m_keeper->finishBackgroundSave(); }

    // DocumentUser
    bool busy() const override;
    Platform::Version chooseVersion(const QString& text) override;
    void tell(const QString& text) override;
    void aboutToReadAgain() override;
    void readAgain() override;
    QDateTime now() const override;

signals:
    // A background save has ended (saved or not).
    void backgroundSaveEnded();

private:
    QWidget* m_window;
    ListBox* m_list;
    FileKeeper* m_keeper;
    // The list as it was before the rows were read again.
    int m_selected = -1;
    QStringList m_selectedCells;
    int m_scroll = 0;
    std::optional<QSignalBlocker> m_quiet;
};
