/*
 * Shows a modal preview of the rows an import would add, taken from an ImportPreview, before the
 * user confirms. A checkbox, set at the start from the preview's own guess, tells whether the
 * first line is a heading. Each toggle calls showRows(), which fills the table again and rewrites
 * the summary. A warning appears only when the preview reports a quote that never closes. The
 * caller reads the result through firstLineIsHeading() after OK.
 */
#include "transfer/importdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// At most this many rows appear in the preview table.
constexpr int kRowsShown = 8;
}

ImportDialog::ImportDialog(const ImportPreview& preview, QWidget* parent)
    : QDialog(parent), m_preview(preview) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(tr("Import Rows"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(tr("Rows from \"%1\":").arg(preview.fileName), this);
    file->setTextFormat(Qt::PlainText);
    layout->addWidget(file);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ImportRows"));
    // The table is display only: it cannot be edited, selected or focused.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setColumnCount(int(preview.parameterNames.size()));
    m_table->setHorizontalHeaderLabels(preview.parameterNames);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
    m_table->setMinimumSize(640, 220);
    layout->addWidget(m_table);

    m_heading = new QCheckBox(tr("The first line holds headings, not a row"), this);
    m_heading->setObjectName(QStringLiteral("FirstLineIsHeading"));
    m_heading->setChecked(preview.firstLineIsHeading);
    layout->addWidget(m_heading);

    // A value of 0 or less means no unclosed quote was found.
    if (preview.unclosedQuoteLine > 0) {
        auto* problem =
            new QLabel(tr("Line %1 opens a quote that never closes; the rest of the file would "
                          "be read into one value. Only the rows before that line will be added.")
                           .arg(QLocale().toString(preview.unclosedQuoteLine)),
                       this);
        problem->setObjectName(QStringLiteral("ImportProblem"));
        problem->setTextFormat(Qt::PlainText);
        problem->setWordWrap(true);
        layout->addWidget(problem);
    }

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("ImportSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_heading, &QCheckBox::toggled, this, &ImportDialog::showRows);
    // Filling the table once here shows the rows before the first toggle.
    showRows();
}

bool ImportDialog::firstLineIsHeading() const {
    return m_heading->isChecked();
}

void ImportDialog::showRows() {
    // When the first line is a heading, it is left out of the preview and of the row count.
    const int skip = firstLineIsHeading() ? 1 : 0;
    const int shown = int(qMin<qsizetype>(kRowsShown, m_preview.firstRows.size() - skip));
    // With no rows and a heading, `shown` is -1, so the table is emptied rather than given a
    // negative size.
    m_table->setRowCount(qMax(shown, 0));
    for (int r = 0; r < shown; ++r) {
        const QStringList& values = m_preview.firstRows[r + skip];
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(values.value(c)));
    }
    const QLocale locale;
    const qsizetype rows = m_preview.rowCount - skip;
    QString summary;
    if (!m_preview.wholeFileRead) {
        // Only the file's beginning was read: the count is reckoned from its size, to two
        // figures, which a heading line does not change.
        const qsizetype about = m_preview.rowCount;
        // A count of 0 here means the number is unknown, so the text promises the whole file
        // instead.
        summary = about > 0 ? tr("About %1 rows will be added.").arg(locale.toString(about))
                            : tr("The rows of the whole file will be added.");
    } else {
        // With the whole file read, the count is exact. For example, 5 rows with a heading gives
        // "4 rows will be added."
        summary = rows == 1 ? tr("1 row will be added.")
                            : tr("%1 rows will be added.").arg(locale.toString(rows));
    }
    const auto columns = m_preview.parameterNames.size();
    // Lines with more values than there are parameter names are cut to that number on import, and
    // the summary says so.
    if (m_preview.widestRow > columns) {
        summary += tr(" Some lines have %1 values: only the first %2 are imported.")
                       .arg(locale.toString(m_preview.widestRow), locale.toString(columns));
    }
    m_summary->setText(summary);
}
