#include "widgets/fileguard.h"

#include "app/app.h"
#include "platform/datafolder.h"
#include "platform/platform.h"
#include "platform/watchedfile.h"
#include "table/tablemodel.h"
#include "widgets/listbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

namespace {
constexpr int kBusyRetryMs = 250;

// The row of `rows` nearest to `near` whose cells are `cells`; -1 when none is.
int sameRowNear(const TableModel& rows, const QStringList& cells, int near) {
    const int count = rows.rowCount();
    for (int distance = 0; distance < count; ++distance) {
        const int after = near + distance;
        const int before = near - distance;
        if (after >= count && before < 0)
            break;
        if (after < count && rows.row(after) == cells)
            return after;
        if (distance > 0 && before >= 0 && before < count && rows.row(before) == cells)
            return before;
    }
    return -1;
}
} // namespace

FileGuard::FileGuard(QWidget* window, ListBox* list)
    : QObject(window), m_window(window), m_list(list), m_model(list->tableModel()),
      m_file(new WatchedFile(this)), m_later(new QTimer(this)) {
    m_file->followEdits(m_model);
    m_later->setSingleShot(true);
    m_later->setInterval(kBusyRetryMs);
    connect(m_later, &QTimer::timeout, this, &FileGuard::touched);
    connect(m_file, &WatchedFile::touched, this, &FileGuard::touched);
}

void FileGuard::seen(const QString& path, const FileIO::ReadResult& read) {
    m_file->seen(path, read);
}

void FileGuard::forget() {
    m_later->stop();
    m_file->forget();
}

QString FileGuard::path() const {
    return m_file->path();
}

bool FileGuard::busy() const {
    // A question on screen, an open menu or a row being dragged: the list must stay as the
    // handler that waits for them left it.
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           m_list->dragging();
}

void FileGuard::touched() {
    // With a change of its own the window asks at its next save point, not now.
    if (m_file->path().isEmpty() || m_file->holdsOwnChange())
        return;
    if (busy()) {
        m_later->start();
        return;
    }
    if (m_file->disk() == WatchedFile::Disk::Changed)
        reload(nullptr);
}

bool FileGuard::reload(QString* error) {
    const QString path = m_file->path();
    const FileIO::ReadResult read = FileIO::readFile(path);
    if (read.status != FileIO::ReadStatus::Ok) {
        // Unreadable, or gone again: the list stays as it is, and the next save point decides.
        if (error)
            *error = read.status == FileIO::ReadStatus::Missing
                         ? QStringLiteral("the file has gone")
                         : read.error;
        return false;
    }
    const int selected = m_list->selectedRow();
    const QStringList cells = selected >= 0 ? m_model->row(selected) : QStringList();
    const int scroll = m_list->scrollPosition();
    {
        // The fields keep what they show: the row they came from may still be there, and the
        // user may be typing into them.
        const QSignalBlocker quiet(m_list);
        m_model->loadFileBytes(read.bytes);
        const int row = selected >= 0 ? sameRowNear(*m_model, cells, selected) : -1;
        if (row >= 0)
            m_list->selectRow(row);
        else
            m_list->clearRowSelection();
        m_list->setScrollPosition(scroll);
    }
    m_file->seen(path, read);
    return true;
}

QString FileGuard::setAsidePath(const QString& path, QString* error) const {
    const QString aside =
        DataFolder::conflictFilePath(QFileInfo(path).fileName(), Platform::current().now());
    if (aside.isEmpty() && error)
        *error = QStringLiteral("the folder \"%1\" could not be made")
                     .arg(DataFolder::conflictsFolderPath());
    return aside;
}

FileGuard::Result FileGuard::save(const QString& path, const QString& what, QString* error) {
    const auto write = [this](QIODevice& out) { return m_model->rows().writeTo(out); };
    switch (m_file->save(path, write, error)) {
    case WatchedFile::Save::Saved:
        return Result::Saved;
    case WatchedFile::Save::WrittenAgain:
        if (!App::nobodyToAsk())
            Platform::current().message(
                m_window, QStringLiteral("Another program has removed or renamed \"%1\".  "
                                         "Notara 2 has saved %2 to it again.")
                              .arg(path, what));
        return Result::Saved;
    case WatchedFile::Save::Failed:
        return Result::Failed;
    case WatchedFile::Save::Changed:
        break;
    }
    // With no change of its own the window shows the other version, which is saved already.
    if (!m_file->holdsOwnChange() && reload(nullptr))
        return Result::Saved;

    const Platform::Version choice =
        App::nobodyToAsk()
            ? Platform::Version::KeepBoth
            : Platform::current().chooseVersion(
                  m_window,
                  QStringLiteral("Another program has changed \"%1\" since Notara 2 last read or "
                                 "saved it, and you have changed %2 here as well.\n\n"
                                 "Keep Both saves your version under this name and moves the "
                                 "other program's version to the folder \"%3\".  Use the Other "
                                 "Version shows the other program's version and moves yours to "
                                 "that folder instead.  Cancel saves nothing now.")
                      .arg(path, what, DataFolder::conflictsFolderPath()));
    if (choice == Platform::Version::Cancel)
        return Result::Cancelled;
    const QString aside = setAsidePath(path, error);
    if (aside.isEmpty())
        return Result::Failed;
    if (choice == Platform::Version::KeepBoth)
        return m_file->saveKeepingOther(write, aside, error) ? Result::Saved : Result::Failed;
    QString why;
    if (!FileIO::saveAtomically(aside, write, &why)) {
        if (error)
            *error = QStringLiteral("your version could not be set aside in \"%1\" (%2)")
                         .arg(aside, why);
        return Result::Failed;
    }
    return reload(error) ? Result::UsedOther : Result::Failed;
}
