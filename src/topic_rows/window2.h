#pragma once

#include "widgets/fileguard.h"
#include "widgets/listwindow.h"

#include <QList>

class LimitedTextArea;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RowsUndo;
class SharedState;
class TableModel;

// The Specific Topic window: the rows of the open topic in five columns named after the topic's
// parameters, fields to edit a row, and buttons to add, update and delete rows or go back to the
// Topics window. Closing it ends the program.
class Window2 : public ListWindow {
    Q_OBJECT
public:
    explicit Window2(SharedState& state);
    ~Window2() override;

    // Runs once for a new window, before it is shown: placement, headings, the topic's rows.
    void Open();

    // Sets the title and the ten column labels from the open topic.
    void showTopicHeadings();

    bool LoadNotara();
    // Writes the open topic's rows file from the list; false (after telling the user) when it
    // failed.
    bool SaveNotara();

    void LB1_Change();
    void AddRow_Action();
    void MyUpdate_Action();
    void MyDelete_Action();
    void ShowTopics_Action();
    // What the Delete button does; `withoutQuestion` as with the Shift key held.
    void deleteSelectedRow(bool withoutQuestion);

    // Prints the open topic's rows as they stand, in the order shown.
    void PrintSpecificTopicInformation();

    bool _FilePrintInformation_Action();
    bool _HelpShowHelp_Action();
    bool _FileExportRows_Action();
    bool _FileImportRows_Action();

    TableModel* model() const { return m_model; }
    // Whether the file does not hold the list yet: a change waits to be saved, or is being saved.
    bool hasUnsavedRows() const { return m_rowsFile->holdsUnsavedChange(); }
    QStringList fieldValues() const;

    ListBox* LB1;
    QLineEdit* TextField1;
    QLineEdit* TextField2;
    LimitedTextArea* TextField3;
    QLineEdit* TextField4;
    QLineEdit* TextField5;
    QLineEdit* FocusHere;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QPushButton* AddRow;
    QPushButton* MyUpdate;
    QPushButton* MyDelete;
    QPushButton* ShowTopics;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool canUndoLastStep() const override;
    void undoLastStep() override;

private:
    // Saves and quits; false when the rows could not be saved and the window stays open.
    bool Close();
    enum class Timing { Now, InBackground };
    // SaveNotara, telling a choice not to save now apart from a failure. In the background
    // the save only starts, and a failure is told when it ends.
    FileGuard::Result saveRows(Timing timing = Timing::Now);
    void tellSaveFailed(const QString& path, const QString& error);
    void setFieldValues(const QStringList& values);

    SharedState& m_state;
    TableModel* m_model;
    // The rows file as last read or saved, and what another program does to it meanwhile.
    FileGuard* m_rowsFile = nullptr;
    bool m_closeDone = false;
    // The file the list was read from could not be read: it is never overwritten.
    QString m_unreadableFile;
    bool m_toldUnreadable = false; // as the rows changed; save points tell it again
    bool m_leaveAfterFailedSave = false;
    bool m_leaving = false; // the Topics button is saving the rows before it leaves
    bool m_closing = false; // the window is saving the rows as it closes
    // The last row deleted or the rows of the last import, for Edit > Undo.
    RowsUndo* m_undo;
};
