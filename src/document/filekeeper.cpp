#include "document/filekeeper.h"

#include "document/documentuser.h"
#include "files/datafolder.h"
#include "files/watchedfile.h"
#include "merge/rowmerge.h"
#include "table/memorypolicy.h"
#include "table/tablemodel.h"

#include <memory>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

namespace {
constexpr int kBusyRetryMs = 250;
// Changes closer together than this make one save; well below the second in which a change
// must be on the disk.
constexpr int kGatherMs = 20;
// A merge that finds the file changed once more before it is saved reads it again, this often.
constexpr int kMergeAttempts = 3;
// A burst of saves makes the hashes of the rows last saved once, this long after the last save:
// hashing a million rows takes a processor for a while.
constexpr int kHashPauseMs = 1000;
// The rows named in the message about rows kept in both versions.
constexpr int kConflictsNamed = 10;

// A row as the user reads it in a message: its cells, without the empty ones at the end.
QString shownRow(const QStringList& cells) {
    QStringList shown = cells;
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    return QStringLiteral("\u201C%1\u201D").arg(shown.join(QStringLiteral(", ")));
}

} // namespace

FileKeeper::FileKeeper(TableModel* model, DocumentUser* user, QObject* parent)
    : QObject(parent), m_model(model), m_user(user), m_file(new WatchedFile(this)),
      m_later(new QTimer(this)), m_soon(new QTimer(this)),
      m_writing(new QFutureWatcher<WatchedFile::SaveOutcome>(this)),
      m_base(std::make_shared<const RowBase>()),
      m_hashing(new QFutureWatcher<std::shared_ptr<const RowBase>>(this)) {
    connect(m_hashing, &QFutureWatcherBase::finished, this, &FileKeeper::hashingDone);
    m_hashLater = new QTimer(this);
    m_hashLater->setSingleShot(true);
    m_hashLater->setInterval(kHashPauseMs);
    connect(m_hashLater, &QTimer::timeout, this, [this] {
        if (m_baseRows && !m_hashing->isRunning())
            startHashing();
    });
    m_later->setSingleShot(true);
    m_later->setInterval(kBusyRetryMs);
    connect(m_later, &QTimer::timeout, this, &FileKeeper::touched);
    connect(m_file, &WatchedFile::touched, this, &FileKeeper::touched);
    connect(m_file, &WatchedFile::touched, this, &FileKeeper::folderChanged);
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

void FileKeeper::rowsEdited(bool valuesKept) {
    if (!valuesKept)
        m_valuesChanged = true;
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
    auto hashes = std::make_shared<std::shared_ptr<const RowBase>>();
    m_writtenBase = hashes;
    // Rows only sorted or moved since the base are the same rows to a merge: the base stays.
    const bool hash = std::exchange(m_valuesChanged, false);
    const WatchedFile::SaveTask task = m_file->prepareSave(path);
    m_writing->setFuture(QtConcurrent::run([task, snapshot, hashes, hash]() mutable {
        // What is written is the base of a merge with another program's next change: its
        // hashes are made on another thread while this one writes.
        QFuture<RowBase> hashing;
        if (hash)
            hashing = QtConcurrent::run([snapshot] { return RowBase::of(*snapshot); });
        const WatchedFile::SaveOutcome outcome =
            task.run([&snapshot](QIODevice& out) { return snapshot->writeTo(out); });
        if (hash)
            *hashes = std::make_shared<const RowBase>(hashing.takeResult());
        snapshot.reset();
        return outcome;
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
    const auto written = std::exchange(m_writtenBase, nullptr);
    QString error;
    const QString path = m_file->path();
    const WatchedFile::Save saved = m_file->finishSave(outcome, &error);
    if (saved == WatchedFile::Save::Saved || saved == WatchedFile::Save::WrittenAgain) {
        if (*written)
            keepHashedBase(*written);
    } else if (*written) {
        // Not saved, and what was written had other values than the base: the rows still do.
        m_valuesChanged = true;
    }
    switch (saved) {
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
    // The rows were just read from the file (none where it is missing); of an unreadable file
    // nothing is known, and a merge with it then takes nothing as removed.
    if (read.status != FileIO::ReadStatus::Ok) {
        forgetBase();
        return;
    }
    // Hashed at once, beside whatever the user does first: the copy shares the rows' records
    // only until they change, and a sort that replaces them would leave it holding the old ones.
    keepBase(m_model->rows());
    m_hashLater->stop();
    if (!m_hashing->isRunning())
        startHashing();
}

void FileKeeper::forget() {
    finishBackgroundSave();
    m_soon->stop();
    m_later->stop();
    m_file->forget();
    forgetBase();
}

void FileKeeper::keepBase(const TextRows& rows) {
    // A copy shares the rows' text; the hashes of a million rows are made without holding the
    // window up, and a burst of saves hashes only the rows of the last one that waits.
    keepBase(std::make_shared<const TextRows>(rows));
}

void FileKeeper::keepBase(std::shared_ptr<const TextRows> rows) {
    m_valuesChanged = false;
    m_baseRows = std::move(rows);
    m_hashLater->start();
}

void FileKeeper::keepSavedBase() {
    if (m_valuesChanged)
        keepBase(m_model->rows());
}

void FileKeeper::keepHashedBase(std::shared_ptr<const RowBase> hashes) {
    m_baseRows.reset();
    m_hashLater->stop();
    // A hashing of older rows that is still running is not taken in.
    m_hashingTaken = true;
    m_hashing->cancel();
    m_base = std::move(hashes);
}

void FileKeeper::forgetBase() {
    m_valuesChanged = true;
    m_baseRows.reset();
    m_hashLater->stop();
    m_hashingTaken = true;
    m_hashing->cancel();
    const qsizetype held = m_base ? m_base->memoryUsed() : 0;
    MemoryPolicy::releaseElsewhere(std::exchange(m_base, std::make_shared<const RowBase>()), held);
}

void FileKeeper::startHashing() {
    auto rows = std::exchange(m_baseRows, nullptr);
    m_hashingTaken = false;
    // In steps, so that a hashing no longer wanted (another file opened, a newer base taken)
    // stops rather than holding a processor and the old rows for the rest of its time.
    m_hashing->setFuture(
        QtConcurrent::run([rows](QPromise<std::shared_ptr<const RowBase>>& promise) {
            constexpr qsizetype kStep = 1 << 16;
            RowBase::Builder builder;
            builder.reserve(rows->rowCount(), rows->columnCount());
            for (qsizetype first = 0; first < rows->rowCount(); first += kStep) {
                if (promise.isCanceled())
                    return;
                builder.add(*rows, first, kStep);
            }
            promise.addResult(std::make_shared<const RowBase>(builder.finish()));
        }));
}

void FileKeeper::hashingDone() {
    if (!m_hashingTaken && m_hashing->isFinished()) {
        m_base = m_hashing->result();
        m_hashingTaken = true;
    }
    if (m_baseRows && !m_hashing->isRunning() && !m_hashLater->isActive())
        startHashing();
}

std::shared_ptr<const RowBase> FileKeeper::base() {
    if (!m_hashingTaken) {
        m_hashing->waitForFinished();
        m_base = m_hashing->result();
        m_hashingTaken = true;
    }
    if (m_baseRows) {
        m_hashLater->stop();
        m_base = std::make_shared<const RowBase>(RowBase::of(*std::exchange(m_baseRows, nullptr)));
    }
    return m_base;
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
    keepBase(m_model->rows());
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
        keepSavedBase();
        return Result::Saved;
    case WatchedFile::Save::WrittenAgain:
        keepSavedBase();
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

    // Rows on both sides: merged row by row, without a question.
    for (int attempt = 0; attempt < kMergeAttempts; ++attempt) {
        const FileIO::ReadResult theirs = FileIO::readFile(path);
        if (theirs.status != FileIO::ReadStatus::Ok)
            break;
        const Merge merged = mergeWith(path, what, theirs, error);
        if (merged == Merge::Merged)
            return Result::Saved;
        if (merged == Merge::Failed)
            return Result::Failed;
        if (merged == Merge::NotRows)
            break;
    }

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
    if (choice == VersionChoice::KeepBoth) {
        if (!m_file->saveKeepingOther(write, aside, error))
            return Result::Failed;
        keepSavedBase();
        return Result::Saved;
    }
    QString why;
    if (!FileIO::saveAtomically(aside, write, &why)) {
        if (error)
            *error = tr("your version could not be set aside in \"%1\" (%2)").arg(aside, why);
        return Result::Failed;
    }
    return reload(error) ? Result::UsedOther : Result::Failed;
}

FileKeeper::Merge FileKeeper::mergeWith(const QString& path, const QString& what,
                                        const FileIO::ReadResult& theirs, QString* error) {
    if (!RowMerge::holdsRows(theirs.bytes))
        return Merge::NotRows;
    TextRows theirRows(m_model->columnCount());
    theirRows.loadFileBytes(theirs.bytes);
    const std::shared_ptr<const RowBase> common = base();
    // A file emptied of every row is more likely a failed copy than a wish: it is asked about.
    if (theirRows.rowCount() == 0 && !common->isEmpty())
        return Merge::NotRows;
    const RowMerge::Result merged = RowMerge::merge(*common, m_model->rows(), theirRows);

    // Rows in conflict: the other version, whole, goes to "Conflicts" first, so that nothing is
    // lost even should the merge have paired the wrong rows.
    QString aside;
    if (!merged.conflicts.empty()) {
        aside = setAsidePath(path, error);
        if (aside.isEmpty())
            return Merge::Failed;
        QString why;
        const QByteArray& other = theirs.bytes;
        if (!FileIO::saveAtomically(
                aside, [&other](QIODevice& out) { return out.write(other) == other.size(); },
                &why)) {
            if (error)
                *error =
                    tr("the other version could not be set aside in \"%1\" (%2)").arg(aside, why);
            return Merge::Failed;
        }
    }

    // Saved over the file as it was read, and only if it still is.
    m_file->seen(path, theirs);
    if (!saveMerged(path, merged.rows.toFileBytes(), !merged.changedMine, error)) {
        // The rows shown are still this side's own, not on the disk.
        m_file->edited();
        if (!aside.isEmpty())
            QFile::remove(aside);
        return m_file->disk() == WatchedFile::Disk::Changed ? Merge::ChangedAgain : Merge::Failed;
    }

    if (!m_user)
        return Merge::Merged;
    if (merged.conflicts.empty()) {
        m_user->note(tr("Rows changed by another program were merged"));
        return Merge::Merged;
    }
    QStringList named;
    for (const RowMerge::Conflict& conflict : merged.conflicts) {
        if (named.size() == kConflictsNamed) {
            named << tr("and %1 more").arg(merged.conflicts.size() - kConflictsNamed);
            break;
        }
        if (conflict.mine.isEmpty() || conflict.theirs.isEmpty())
            named << tr("%1 (deleted on one side, changed on the other)")
                         .arg(shownRow(conflict.mine.isEmpty() ? conflict.theirs : conflict.mine));
        else
            named << tr("%1 and %2").arg(shownRow(conflict.mine), shownRow(conflict.theirs));
    }
    m_user->tell(tr("Another program has changed \"%1\" while you changed %2 here, "
                    "and both changed the same rows in different ways.  Notara 2 has "
                    "merged the two and kept both versions of these rows:\n\n%3\n\n"
                    "The other program's version is also in the folder \"%4\".")
                     .arg(path, what, named.join(u'\n'), DataFolder::conflictsFolderPath()));
    return Merge::Merged;
}

bool FileKeeper::saveMerged(const QString& path, const QByteArray& bytes, bool shown,
                            QString* error) {
    const WatchedFile::Save saved = m_file->save(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, error);
    if (saved == WatchedFile::Save::Changed && error)
        *error = tr("another program changed it meanwhile");
    if (saved == WatchedFile::Save::Changed || saved == WatchedFile::Save::Failed)
        return false;
    if (!shown) {
        if (m_user)
            m_user->aboutToReadAgain();
        m_model->loadFileBytes(bytes);
        if (m_user)
            m_user->readAgain();
        emit readAgain();
    }
    keepBase(m_model->rows());
    return true;
}

FileKeeper::Result FileKeeper::mergeCopy(const QString& path, const QString& what,
                                         const QString& copyPath, QString* error) {
    // The rows shown go to the file first, so that the merge is saved over them alone.
    const Result saved = save(path, what, error);
    if (saved != Result::Saved)
        return saved;
    const FileIO::ReadResult copy = FileIO::readFile(copyPath);
    if (copy.status != FileIO::ReadStatus::Ok) {
        if (error)
            *error = copy.status == FileIO::ReadStatus::Missing
                         ? tr("the copy \"%1\" has gone").arg(copyPath)
                         : copy.error;
        return Result::Failed;
    }
    if (!RowMerge::holdsRows(copy.bytes))
        return Result::NotRows;
    TextRows copyRows(m_model->columnCount());
    copyRows.loadFileBytes(copy.bytes);
    const RowMerge::Result merged = RowMerge::merge(RowBase(), m_model->rows(), copyRows);
    if (merged.changedMine && !saveMerged(path, merged.rows.toFileBytes(), false, error))
        return Result::Failed;
    // Its rows are all in the file now; the copy itself is kept where nothing is read as data.
    const QString aside = setAsidePath(QFileInfo(copyPath).fileName(), error);
    if (aside.isEmpty())
        return Result::Failed;
    QFile moved(copyPath);
    if (!moved.rename(aside)) {
        if (error)
            *error =
                tr("the copy could not be moved to \"%1\" (%2)").arg(aside, moved.errorString());
        return Result::Failed;
    }
    return Result::Saved;
}
