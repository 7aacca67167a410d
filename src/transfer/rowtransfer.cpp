#include "transfer/rowtransfer.h"

#include "files/fileio.h"
#include "formats/csvformat.h"
#include "platform/useranswers.h"
#include "table/tablemodel.h"
#include "transfer/importpreview.h"
#include "transfer/importpreviewer.h"
#include "widgets/busycursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QProgressDialog>
#include <QPromise>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace RowTransfer {
namespace {

QString csvFilter() {
    return QCoreApplication::translate("RowTransfer", "CSV (*.csv)");
}
QString tabFilter() {
    return QCoreApplication::translate("RowTransfer", "Text, TAB-separated (*.txt *.tsv)");
}
// A file this large is read with a progress bar shown at once; a smaller one is read in less
// time than a bar would take to appear.
constexpr qint64 kLargeFile = 1 << 20;
constexpr int kPreviewRows = 9;

QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// A name that the user's file system takes: the characters that no file name may hold become
// "_", so that a topic named "A/B" suggests "A_B.csv".
QString suggestedFileName(const QString& name, const QString& suffix) {
    QString base = name.trimmed();
    for (QChar& c : base) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            c = u'_';
    }
    if (base.isEmpty() || base.startsWith(u'.'))
        base.prepend(QCoreApplication::translate("RowTransfer", "Rows"));
    return base + suffix;
}

// The first bytes read for the preview; more when they do not hold the rows it shows, up to
// kMostForPreview. Even a file of gigabytes thus shows its preview at once.
constexpr qsizetype kFirstForPreview = 64 * 1024;
constexpr qsizetype kMostForPreview = 16 << 20;

// Why a file could not be read, for the user.
QString readError(FileIO::ReadStatus status, const QString& error) {
    return status == FileIO::ReadStatus::Missing
               ? QCoreApplication::translate("RowTransfer", "there is no such file")
               : error;
}

// Reads the beginning of the file, enough for the preview's rows, or the whole of a small file.
// `whole` tells which it was.
FileIO::ReadResult readBeginning(const QString& path, int columns, CsvFormat::Table& table,
                                 CsvFormat::ReadStatus& status, bool& whole) {
    FileIO::ReadResult result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = FileIO::ReadStatus::Failed;
        result.error = file.errorString();
        return result;
    }
    result.status = FileIO::ReadStatus::Ok;
    for (qsizetype want = kFirstForPreview;; want *= 2) {
        result.bytes += file.read(want - result.bytes.size());
        if (file.error() != QFileDevice::NoError) {
            result.status = FileIO::ReadStatus::Failed;
            result.error = file.errorString();
            return result;
        }
        whole = file.atEnd();
        status = CsvFormat::read(result.bytes, columns, table, {},
                                 whole ? CsvFormat::Extent::Whole : CsvFormat::Extent::Beginning);
        if (whole || status == CsvFormat::ReadStatus::NotText || want >= kMostForPreview ||
            table.rows.rowCount() > kPreviewRows)
            return result;
    }
}

struct ReadJob {
    FileIO::ReadResult file;
    CsvFormat::Table table;
    CsvFormat::ReadStatus status = CsvFormat::ReadStatus::NoRows;
};

// Reads and parses the whole file on a worker thread while the window stays responsive, with a
// progress bar whose Cancel stops the reading. The rows come out as `beginning`, the reading of
// the file's first part, showed them. Nothing when the user cancelled.
std::optional<ReadJob> readWithProgress(QWidget* parent, const QString& path, int columns,
                                        const CsvFormat::Table& beginning) {
    constexpr int kSteps = 1000;
    QFuture<ReadJob> future = QtConcurrent::run([=, &beginning](QPromise<ReadJob>& promise) {
        promise.setProgressRange(0, kSteps);
        ReadJob job;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            job.file.status =
                file.exists() ? FileIO::ReadStatus::Failed : FileIO::ReadStatus::Missing;
            job.file.error = file.errorString();
        } else {
            const qint64 size = qMax<qint64>(1, file.size());
            job.status = CsvFormat::readFile(file, columns, job.table, beginning, [&](qint64 done) {
                promise.setProgressValue(int(qMin<qint64>(done, size) * kSteps / size));
                return !promise.isCanceled();
            });
            if (file.error() != QFileDevice::NoError) {
                job.file.status = FileIO::ReadStatus::Failed;
                job.file.error = file.errorString();
            } else {
                job.file.status = FileIO::ReadStatus::Ok;
            }
        }
        promise.addResult(std::move(job));
    });

    QProgressDialog progress(QCoreApplication::translate("RowTransfer", "Reading \"%1\"...")
                                 .arg(QFileInfo(path).fileName()),
                             QCoreApplication::translate("RowTransfer", "Cancel"), 0, kSteps,
                             parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QCoreApplication::translate("RowTransfer", "Import Rows"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const bool large = QFileInfo(path).size() >= kLargeFile;
    progress.setMinimumDuration(large ? 0 : 1000);
    progress.setValue(0);
    if (large)
        progress.show();

    // The window keeps drawing and the Cancel button answers while the worker reads. The events
    // are taken here rather than by a nested QEventLoop, which would not run at all once the
    // application has been asked to quit; the watcher's events wake this loop.
    QFutureWatcher<ReadJob> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress,
                     &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcherBase::cancel);
    watcher.setFuture(future);
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    future.waitForFinished();
    if (future.isCanceled() || future.resultCount() == 0)
        return std::nullopt;
    return future.takeResult();
}

// Rows this many, written for the user.
QString rowsText(qsizetype rows) {
    return rows == 1 ? QCoreApplication::translate("RowTransfer", "1 row")
                     : QCoreApplication::translate("RowTransfer", "%1 rows")
                           .arg(QLocale().toString(rows));
}

// A preview's count of rows when it saw only the first part of the file: the same share of
// rows as of bytes, to two figures.
qsizetype estimatedRows(qsizetype rowsSeen, qsizetype bytesSeen, qint64 fileSize) {
    if (rowsSeen == 0 || bytesSeen == 0)
        return 0;
    const double rows = double(rowsSeen) * double(fileSize) / double(bytesSeen);
    const double unit = std::pow(10.0, std::max(0.0, std::floor(std::log10(rows)) - 1));
    return qsizetype(std::llround(rows / unit) * unit);
}

} // namespace

bool exportRows(QWidget* parent, const QString& caption, const QString& suggestedName,
                const QStringList& headings, const TableModel& model) {
    UserAnswers& user = UserAnswers::current();
    QString filter;
    QString path = user.saveFileName(
        parent, caption, QDir(startFolder()).filePath(suggestedFileName(suggestedName, ".csv")),
        {csvFilter(), tabFilter()}, &filter);
    if (path.isEmpty())
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool tab = filter == tabFilter() || suffix == u"txt" || suffix == u"tsv";
    if (suffix.isEmpty())
        path += tab ? QStringLiteral(".txt") : QStringLiteral(".csv");

    const TextRows& rows = model.rows();
    // While a find is active, the rows shown, as printing does.
    QList<qsizetype> shown;
    if (model.findActive()) {
        shown.reserve(model.rowCount());
        for (int row = 0; row < model.rowCount(); ++row)
            shown.append(model.sourceRow(row));
    }
    BusyCursor busy(rows.rowCount(), BusyCursor::kRows);
    QString error;
    const bool saved = FileIO::saveAtomically(
        path,
        [&](QIODevice& out) {
            return CsvFormat::write(out, tab ? CsvFormat::Format::Tab : CsvFormat::Format::Csv,
                                    headings, rows, model.findActive() ? &shown : nullptr);
        },
        &error);
    if (!saved) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "The rows could not be exported to \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(path), error));
    }
    return saved;
}

std::optional<TextRows> chooseRowsToImport(QWidget* parent, int columns,
                                           const QStringList& parameterNames) {
    UserAnswers& user = UserAnswers::current();
    const QString path =
        user.openFileName(parent, QCoreApplication::translate("RowTransfer", "Import Rows"),
                          {QCoreApplication::translate(
                               "RowTransfer", "CSV or TAB-separated text (*.csv *.txt *.tsv)"),
                           QCoreApplication::translate("RowTransfer", "All files (*)")});
    if (path.isEmpty())
        return std::nullopt;
    const QString shownPath = QDir::toNativeSeparators(path);

    CsvFormat::Table first;
    CsvFormat::ReadStatus status = CsvFormat::ReadStatus::NoRows;
    bool whole = false;
    const FileIO::ReadResult file = readBeginning(path, columns, first, status, whole);
    if (file.status != FileIO::ReadStatus::Ok) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "\"%1\" could not be read: %2. Nothing was "
                                                "imported.")
                                 .arg(shownPath, readError(file.status, file.error)));
        return std::nullopt;
    }
    if (status == CsvFormat::ReadStatus::NotText) {
        user.message(parent, QCoreApplication::translate("RowTransfer",
                                                         "\"%1\" is not a text file. Nothing was "
                                                         "imported.")
                                 .arg(shownPath));
        return std::nullopt;
    }
    if (whole && status != CsvFormat::ReadStatus::Ok && first.unclosedQuoteLine > 0) {
        // Not a row before the quote: there is nothing to show in a preview.
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "Line %1 of \"%2\" opens a quote that never "
                                                "closes, so the whole file would be read into "
                                                "one value. Nothing was imported.")
                                 .arg(QLocale().toString(first.unclosedQuoteLine), shownPath));
        return std::nullopt;
    }
    if (whole && status != CsvFormat::ReadStatus::Ok) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "\"%1\" holds no rows. Nothing was imported.")
                                 .arg(shownPath));
        return std::nullopt;
    }

    const TextRows& firstRows = first.rows;
    ImportPreview preview;
    preview.fileName = shownPath;
    preview.parameterNames = parameterNames;
    for (qsizetype r = 0; r < qMin<qsizetype>(firstRows.rowCount(), kPreviewRows); ++r)
        preview.firstRows.append(firstRows.row(r));
    preview.wholeFileRead = whole;
    preview.rowCount =
        whole ? firstRows.rowCount()
              : estimatedRows(firstRows.rowCount(), first.bytesRead, QFileInfo(path).size());
    preview.widestRow = first.widestRow;
    preview.unclosedQuoteLine = first.unclosedQuoteLine;
    preview.firstLineIsHeading = CsvFormat::firstRowIsHeading(firstRows, first.widestRow);
    if (!ImportPreviewer::current().previewImport(parent, preview))
        return std::nullopt;

    // A small file is all read already; a larger one is read whole now, behind a progress bar.
    std::optional<ReadJob> job;
    if (whole) {
        job.emplace();
        job->table = std::move(first);
        job->status = status;
    } else {
        job = readWithProgress(parent, path, columns, first);
        if (!job)
            return std::nullopt;
        if (job->file.status != FileIO::ReadStatus::Ok) {
            user.message(parent, QCoreApplication::translate(
                                     "RowTransfer", "\"%1\" could not be read: %2. Nothing was "
                                                    "imported.")
                                     .arg(shownPath, readError(job->file.status, job->file.error)));
            return std::nullopt;
        }
    }
    const qsizetype quoteLine = job->table.unclosedQuoteLine;
    if (job->status != CsvFormat::ReadStatus::Ok && quoteLine > 0) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "Line %1 of \"%2\" opens a quote that never "
                                                "closes, so the whole file would be read into "
                                                "one value. Nothing was imported.")
                                 .arg(QLocale().toString(quoteLine), shownPath));
        return std::nullopt;
    }
    if (job->status != CsvFormat::ReadStatus::Ok) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "\"%1\" holds no rows. Nothing was imported.")
                                 .arg(shownPath));
        return std::nullopt;
    }
    TextRows& rows = job->table.rows;
    if (preview.firstLineIsHeading)
        rows.removeRow(0);
    // What the preview could not see, the reading of the whole file found: the user says whether
    // the rows that could be read come in.
    if (!whole && quoteLine > 0 &&
        !user.confirm(
            parent, QCoreApplication::translate(
                        "RowTransfer", "Line %1 of \"%2\" opens a quote that never "
                                       "closes, so the rest of the file would be read into "
                                       "one value. Add the %3 before that line?")
                        .arg(QLocale().toString(quoteLine), shownPath, rowsText(rows.rowCount()))))
        return std::nullopt;
    if (job->table.notUtf8Line > 0 &&
        !user.confirm(parent,
                      QCoreApplication::translate(
                          "RowTransfer", "Line %1 of \"%2\" is not UTF-8 text like the lines "
                                         "before it: each of its characters that is not "
                                         "would be read as Windows-1252. Add the %3?")
                          .arg(QLocale().toString(job->table.notUtf8Line), shownPath,
                               rowsText(rows.rowCount()))))
        return std::nullopt;
    return std::move(rows);
}

} // namespace RowTransfer
