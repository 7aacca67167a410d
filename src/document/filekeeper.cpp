#include "document/filekeeper.h"

#include "document/documentuser.h"
#include "files/datafolder.h"
#include "files/watchedfile.h"
#include "table/tablemodel.h"

#include <memory>
#include <QDateTime>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

namespace {
constexpr int kBusyRetryMs = 250;
// Changes closer together than this make one save; well below the second in which a change
// must be on the disk.
constexpr int kGatherMs = 20;

} // namespace

FileKeeper::FileKeeper(TableModel* model, DocumentUser* user, QObject* parent)
    : QObject(parent), m_model(model), m_user(user), m_file(new WatchedFile(this)),
      m_later(new QTimer(this)), m_soon(new QTimer(this)),
      m_writing(new QFutureWatcher<WatchedFile::SaveOutcome>(this)) {
    m_later->setSingleShot(true);
    m_later->setInterval(kBusyRetryMs);
    connect(m_later, &QTimer::timeout, this, &FileKeeper::touched);
    connect(m_file, &WatchedFile::touched, this, &FileKeeper::touched);
    m_soon->setSingleShot(true);
    m_soon->setInterval(kGatherMs);
    connect(m_soon, &QTimer::timeout, this, [this] {
        if (m_saveSoon && m_file->holdsOwnChange())
            m_saveSoon();
    });
    connect(m_writing, &QFutureWatcherBase::finished, this, &FileKeeper::backgroundSaveDone);

    // Every change of the rows is our own and goes to the file, also where a find hides the
    // row; rows read afresh are the file's already.
    connect(m_model, &TableModel::rowsEdited, this, &FileKeeper::rowsEdited);
}

void FileKeeper::rowsEdited() {
    m_file->edited();
    // Started once and not pushed back by the next change, so that a steady stream of changes
    // still reaches the disk within the second.
    if (!m_soon->isActive())
        m_soon->start();
}

void FileKeeper::setSaveSoon(std::function<void()> saveSoon) {
    m_saveSoon = std::move(saveSoon);
}

void FileKeeper::setFailureReport(
    std::function<void(const QString& path, const QString& error)> report) {
    m_reportFailure = std::move(report);
}

bool FileKeeper::holdsUnsavedChange() const {
    return m_file->holdsOwnChange() || m_inFlight;
}

void FileKeeper::saveInBackground(const QString& path, const QString& what) {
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

void FileKeeper::finishBackgroundSave() {
    if (!m_inFlight)
        return;
    m_writing->waitForFinished();
    backgroundSaveDone();
}

void FileKeeper::backgroundSaveDone() {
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

void FileKeeper::takeBackgroundOutcome(bool report) {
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

void FileKeeper::tellWrittenAgain(const QString& path, const QString& what) {
    if (m_user)
        m_user->tell(tr("Another program has removed or renamed \"%1\".  Notara 2 "
                        "has saved %2 to it again.")
                         .arg(path, what));
}

void FileKeeper::seen(const QString& path, const FileIO::ReadResult& read) {
    m_file->seen(path, read);
}

void FileKeeper::forget() {
    finishBackgroundSave();
    m_soon->stop();
    m_later->stop();
    m_file->forget();
}

QString FileKeeper::path() const {
    return m_file->path();
}

bool FileKeeper::busy() const {
    return m_user && m_user->busy();
}

void FileKeeper::touched() {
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

bool FileKeeper::reload(QString* error) {
    const QString path = m_file->path();
    const FileIO::ReadResult read = FileIO::readFile(path);
    if (read.status != FileIO::ReadStatus::Ok) {
        // Unreadable, or gone again: the list stays as it is, and the next save point decides.
        if (error)
            *error =
                read.status == FileIO::ReadStatus::Missing ? tr("the file has gone") : read.error;
        return false;
    }
    if (m_user)
        m_user->aboutToReadAgain();
    m_model->loadFileBytes(read.bytes);
    if (m_user)
        m_user->readAgain();
    m_file->seen(path, read);
    emit readAgain();
    return true;
}

QString FileKeeper::setAsidePath(const QString& path, QString* error) const {
    const QString aside = DataFolder::conflictFilePath(
        QFileInfo(path).fileName(), m_user ? m_user->now() : QDateTime::currentDateTime());
    if (aside.isEmpty() && error)
        *error = tr("the folder \"%1\" could not be made").arg(DataFolder::conflictsFolderPath());
    return aside;
}

FileKeeper::Result FileKeeper::save(const QString& path, const QString& what, QString* error) {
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

std::function<bool(QIODevice&)> FileKeeper::writer() const {
    return [model = m_model](QIODevice& out) { return model->rows().writeTo(out); };
}

FileKeeper::Result FileKeeper::settleChange(const QString& path, const QString& what,
                                            QString* error) {
    const auto write = writer();
    // With no change of its own the window shows the other version, which is saved already.
    if (!m_file->holdsOwnChange() && reload(nullptr))
        return Result::Saved;

    const VersionChoice choice =
        !m_user ? VersionChoice::KeepBoth
                : m_user->chooseVersion(
                      tr("Another program has changed \"%1\" since Notara 2 last read or "
                         "saved it, and you have changed %2 here as well.\n\n"
                         "Keep Both saves your version under this name and moves the "
                         "other program's version to the folder \"%3\".  Use the Other "
                         "Version shows the other program's version and moves yours to "
                         "that folder instead.  Cancel saves nothing now.")
                          .arg(path, what, DataFolder::conflictsFolderPath()));
    if (choice == VersionChoice::Cancel)
        return Result::Cancelled;
    const QString aside = setAsidePath(path, error);
    if (aside.isEmpty())
        return Result::Failed;
    if (choice == VersionChoice::KeepBoth)
        return m_file->saveKeepingOther(write, aside, error) ? Result::Saved : Result::Failed;
    QString why;
    if (!FileIO::saveAtomically(aside, write, &why)) {
        if (error)
            *error = tr("your version could not be set aside in \"%1\" (%2)").arg(aside, why);
        return Result::Failed;
    }
    return reload(error) ? Result::UsedOther : Result::Failed;
}
