#pragma once

#include "platform/fileio.h"

#include <QObject>
#include <QString>

class ListBox;
class QTimer;
class QWidget;
class TableModel;
class WatchedFile;

// What both main windows do about the file their list is saved to when another program changes
// it too. While the window holds no change of its own, a change on the disk is shown at once:
// the list is read again and keeps its selection and scroll position where they still make
// sense, and the entry fields keep what they hold. When both changed, a save point asks which
// version to keep; nothing is ever lost, the version that gives way goes to the folder
// "Conflicts".
class FileGuard : public QObject {
    Q_OBJECT
public:
    // `window` asks the questions; `list` shows the file's rows.
    FileGuard(QWidget* window, ListBox* list);

    // The file as the window has just read it into the list (or found it missing).
    void seen(const QString& path, const FileIO::ReadResult& read);
    // The window shows no file.
    void forget();
    QString path() const;

    enum class Result {
        Saved,     // the file holds the list (written now, or the list was the file already)
        UsedOther, // the user chose the other program's version: the list shows it now
        Cancelled, // the user chose not to save now
        Failed     // nothing could be saved; `error` says why
    };
    // A save point: writes the list to `path`, asking first when another program has changed the
    // file since the window read or saved it and the window has changed its list as well. `what`
    // names the list in messages ("the rows of Doctors").
    Result save(const QString& path, const QString& what, QString* error);

private:
    void touched();
    bool reload(QString* error);
    bool busy() const;
    QString setAsidePath(const QString& path, QString* error) const;

    QWidget* m_window;
    ListBox* m_list;
    TableModel* m_model;
    WatchedFile* m_file;
    QTimer* m_later; // looks again once the window is no longer busy
};
