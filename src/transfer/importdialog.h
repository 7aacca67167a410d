#pragma once

#include "transfer/importpreview.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;

// Shows the first rows of a file as they will be imported, under the topic's five parameter
// names, and lets the user say whether the first line is a line of headings.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const ImportPreview& preview, QWidget* parent);

    bool firstLineIsHeading() const;

private:
    void showRows();

    ImportPreview m_preview;
    QCheckBox* m_heading;
    QLabel* m_summary;
    QTableWidget* m_table;
};
