#include "transfer/rowtransfer.h"

#include "files/fileio.h"
#include "formats/csvformat.h"
#include "platform/useranswers.h"
#include "table/tablemodel.h"
#include "transfer/importpreview.h"
#include "transfer/importpreviewer.h"
#include "widgets/busycursor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>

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

struct ReadJob {
    FileIO::ReadResult file;
    CsvFormat::Table table;
    CsvFormat::ReadStatus status = CsvFormat::ReadStatus::NoRows;
};

// Reads and parses the file on a helper thread while the window stays responsive, with a
// progress bar whose Cancel stops the reading. False when the user cancelled.
bool readWithProgress(QWidget* parent, const QString& path, int columns, ReadJob& job) {
    const qint64 size = QFileInfo(path).size();
    std::atomic<qint64> done{0};
    std::atomic<bool> cancelled{false};
    QThread* worker = QThread::create([&] {
        job.file = FileIO::readFile(path);
        if (job.file.status != FileIO::ReadStatus::Ok || cancelled)
            return;
        job.status = CsvFormat::read(job.file.bytes, columns, job.table, [&](qint64 bytes) {
            done = bytes;
            return !cancelled.load();
        });
        job.file.bytes = QByteArray();
    });

    QProgressDialog progress(QCoreApplication::translate("RowTransfer", "Reading \"%1\"...")
                                 .arg(QFileInfo(path).fileName()),
                             QCoreApplication::translate("RowTransfer", "Cancel"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QCoreApplication::translate("RowTransfer", "Import Rows"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(size >= kLargeFile ? 0 : 1000);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancelled = true; });

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (size > 0)
            progress.setValue(int(qMin<qint64>(1000, done * 1000 / size)));
    });
    tick.start(50);
    progress.setValue(0);
    if (size >= kLargeFile)
        progress.show();
    worker->start();
    // The window keeps drawing and the Cancel button answers while the helper thread works.
    while (!worker->wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    delete worker;
    return !cancelled;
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

    ReadJob job;
    if (!readWithProgress(parent, path, columns, job))
        return std::nullopt;
    if (job.file.status != FileIO::ReadStatus::Ok) {
        const QString why =
            job.file.status == FileIO::ReadStatus::Missing
                ? QCoreApplication::translate("RowTransfer", "there is no such file")
                : job.file.error;
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "\"%1\" could not be read: %2. Nothing was "
                                                "imported.")
                                 .arg(shownPath, why));
        return std::nullopt;
    }
    if (job.status == CsvFormat::ReadStatus::NotText) {
        user.message(parent, QCoreApplication::translate("RowTransfer",
                                                         "\"%1\" is not a text file. Nothing was "
                                                         "imported.")
                                 .arg(shownPath));
        return std::nullopt;
    }
    if (job.status != CsvFormat::ReadStatus::Ok && job.table.unclosedQuoteLine > 0) {
        // Not a row before the quote: there is nothing to show in a preview.
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "Line %1 of \"%2\" opens a quote that never "
                                                "closes, so the whole file would be read into "
                                                "one value. Nothing was imported.")
                                 .arg(QLocale().toString(job.table.unclosedQuoteLine), shownPath));
        return std::nullopt;
    }
    if (job.status != CsvFormat::ReadStatus::Ok) {
        user.message(parent, QCoreApplication::translate(
                                 "RowTransfer", "\"%1\" holds no rows. Nothing was imported.")
                                 .arg(shownPath));
        return std::nullopt;
    }

    TextRows& rows = job.table.rows;
    ImportPreview preview;
    preview.fileName = shownPath;
    preview.parameterNames = parameterNames;
    for (qsizetype r = 0; r < qMin<qsizetype>(rows.rowCount(), kPreviewRows); ++r)
        preview.firstRows.append(rows.row(r));
    preview.rowCount = rows.rowCount();
    preview.widestRow = job.table.widestRow;
    preview.unclosedQuoteLine = job.table.unclosedQuoteLine;
    preview.firstLineIsHeading = CsvFormat::firstRowIsHeading(rows, job.table.widestRow);
    if (!ImportPreviewer::current().previewImport(parent, preview))
        return std::nullopt;
    if (preview.firstLineIsHeading)
        rows.removeRow(0);
    return std::move(rows);
}

} // namespace RowTransfer
