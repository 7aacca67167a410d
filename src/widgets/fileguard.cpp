#include "widgets/fileguard.h"

#include "platform/datafolder.h"
#include "platform/clock.h"
#include "platform/useranswers.h"
#include "platform/watchedfile.h"
#include "table/tablemodel.h"
#include "widgets/listbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace {
constexpr int kBusyRetryMs = 250;
// Changes closer together than this make one save; well below the second in which a change
// must be on the disk.
constexpr int kGatherMs = 20;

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
      m_file(new WatchedFile(this)), m_later(new QTimer(this)), m_soon(new QTimer(this)),
      m_writing(new QFutureWatcher<WatchedFile::SaveOutcome>(this)) {
    m_later->setSingleShot(true);
    m_later->setInterval(kBusyRetryMs);
    connect(m_later, &QTimer::timeout, this, &FileGuard::touched);
    connect(m_file, &WatchedFile::touched, this, &FileGuard::touched);
    m_soon->setSingleShot(true);
    m_soon->setInterval(kGatherMs);
    connect(m_soon, &QTimer::timeout, this, [this] {
        if (m_saveSoon && m_file->holdsOwnChange())
            m_saveSoon();
    });
    connect(m_writing, &QFutureWatcherBase::finished, this, &FileGuard::backgroundSaveDone);

    // Every change of the rows is the window's own and goes to the file, also where a find
    // hides the row; rows read afresh are the file's already.
    connect(m_model, &TableModel::rowsEdited, this, &FileGuard::listEdited);
}

void FileGuard::listEdited() {
    m_file->edited();
    // Started once and not pushed back by the next change, so that a steady stream of changes
    // still reaches the disk within the second.
    if (!m_soon->isActive())
        m_soon->start();
}

void FileGuard::setSaveSoon(std::function<void()> saveSoon) {
    m_saveSoon = std::move(saveSoon);
}

void FileGuard::setFailureReport(
    std::function<void(const QString& path, const QString& error)> report) {
    m_reportFailure = std::move(report);
}

bool FileGuard::holdsUnsavedChange() const {
    return m_file->holdsOwnChange() || m_inFlight;
}

void FileGuard::saveInBackground(const QString& path, const QString& what) {
    if (m_inFlight) {
        m_saveAgain = true;
        return;
    }
    if (!m_file->holdsOwnChange())
        return;
    m_saveAgain = false;
    m_inFlight = true;
    m_writingWhat = what;
    // A copy of the rows as they are now: the texts are shared, not copied, and the window's
    // next change makes its own.
    auto snapshot = std::make_shared<const TextRows>(m_model->rows());
    const WatchedFile::SaveTask task = m_file->prepareSave(path);
    m_writing->setFuture(QtConcurrent::run([task, snapshot] {
        return task.run([&snapshot](QIODevice& out) { return snapshot->writeTo(out); });
    }));
}

void FileGuard::finishBackgroundSave() {
    if (!m_inFlight)
        return;
    m_writing->waitForFinished();
    backgroundSaveDone();
}

void FileGuard::backgroundSaveDone() {
    // Taken in once, whether the watcher's signal or a save point gets here first.
    if (!m_inFlight || !m_writing->isFinished())
        return;
    takeBackgroundOutcome(true);
    emit backgroundSaveEnded();
    // Changes made while it ran go to the disk too.
    if (m_saveAgain && m_file->holdsOwnChange() && !m_soon->isActive())
        m_soon->start();
    m_saveAgain = false;
}

void FileGuard::takeBackgroundOutcome(bool report) {
    const WatchedFile::SaveOutcome outcome = m_writing->result();
    m_inFlight = false;
    QString error;
    const QString path = m_file->path();
    switch (m_file->finishSave(outcome, &error)) {
    case WatchedFile::Save::Saved:
        return;
    case WatchedFile::Save::WrittenAgain:
        if (report)
            tellWrittenAgain(path, m_writingWhat);
        return;
    case WatchedFile::Save::Failed:
        if (report && m_reportFailure)
            m_reportFailure(path, error);
        return;
    case WatchedFile::Save::Changed:
        break;
    }
    if (!report)
        return;
    // Both changed the file: the question is asked as at any save point, once nothing else is
    // on the screen.
    if (busy()) {
        m_later->start();
        return;
    }
    const Result result = settleChange(path, m_writingWhat, &error);
    if (result == Result::Failed && m_reportFailure)
        m_reportFailure(path, error);
}

void FileGuard::tellWrittenAgain(const QString& path, const QString& what) {
    if (!(m_nobodyToAsk && m_nobodyToAsk()))
        UserAnswers::current().message(m_window,
                                    QStringLiteral("Another program has removed or renamed "
                                                   "\"%1\".  Notara 2 has saved %2 to it again.")
                                        .arg(path, what));
}

void FileGuard::seen(const QString& path, const FileIO::ReadResult& read) {
    m_file->seen(path, read);
}

void FileGuard::forget() {
    finishBackgroundSave();
    m_soon->stop();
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
    // A save in flight looks at the file itself before it replaces it.
    if (m_inFlight) {
        m_later->start();
        return;
    }
    if (m_file->path().isEmpty())
        return;
    // With a change of its own the window saves, and asks, at once.
    if (m_file->holdsOwnChange()) {
        if (busy())
            m_later->start();
        else if (m_saveSoon && !m_soon->isActive())
            m_saveSoon();
        return;
    }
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
        DataFolder::conflictFilePath(QFileInfo(path).fileName(), Clock::current().now());
    if (aside.isEmpty() && error)
        *error = QStringLiteral("the folder \"%1\" could not be made")
                     .arg(DataFolder::conflictsFolderPath());
    return aside;
}

FileGuard::Result FileGuard::save(const QString& path, const QString& what, QString* error) {
    // What the background save wrote counts; a failure of it is reported by this save.
    m_soon->stop();
    if (m_inFlight) {
        m_writing->waitForFinished();
        takeBackgroundOutcome(false);
    }
    switch (m_file->save(path, writer(), error)) {
    case WatchedFile::Save::Saved:
        return Result::Saved;
    case WatchedFile::Save::WrittenAgain:
        tellWrittenAgain(path, what);
        return Result::Saved;
    case WatchedFile::Save::Failed:
        return Result::Failed;
    case WatchedFile::Save::Changed:
        break;
    }
    return settleChange(path, what, error);
}

std::function<bool(QIODevice&)> FileGuard::writer() const {
    return [model = m_model](QIODevice& out) { return model->rows().writeTo(out); };
}

FileGuard::Result FileGuard::settleChange(const QString& path, const QString& what,
                                          QString* error) {
    const auto write = writer();
    // With no change of its own the window shows the other version, which is saved already.
    if (!m_file->holdsOwnChange() && reload(nullptr))
        return Result::Saved;

    const UserAnswers::Version choice =
        (m_nobodyToAsk && m_nobodyToAsk())
            ? UserAnswers::Version::KeepBoth
            : UserAnswers::current().chooseVersion(
                  m_window,
                  QStringLiteral("Another program has changed \"%1\" since Notara 2 last read or "
                                 "saved it, and you have changed %2 here as well.\n\n"
                                 "Keep Both saves your version under this name and moves the "
                                 "other program's version to the folder \"%3\".  Use the Other "
                                 "Version shows the other program's version and moves yours to "
                                 "that folder instead.  Cancel saves nothing now.")
                      .arg(path, what, DataFolder::conflictsFolderPath()));
    if (choice == UserAnswers::Version::Cancel)
        return Result::Cancelled;
    const QString aside = setAsidePath(path, error);
    if (aside.isEmpty())
        return Result::Failed;
    if (choice == UserAnswers::Version::KeepBoth)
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
