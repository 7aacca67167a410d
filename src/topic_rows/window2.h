#pragma once

#include "widgets/listwindow.h"

#include <QList>

class LimitedTextArea;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

    // Whether the file does not hold the list yet: a change waits to be saved, or is being saved.
    bool hasUnsavedRows() const { return hasUnsavedChange(); }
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
    QString readFailedText(const QString& path, const QString& error) const override;
    QString notSavedText(const QString& path) const override;
    QString saveFailedText(const QString& path, const QString& error) const override;
    QString nextTryHint() const override;

private:
    void describeForScreenReaders();
    // Saves and quits; false when the rows could not be saved and the window stays open.
    bool Close();
    void setFieldValues(const QStringList& values);

    TableModel* m_model; // the document's rows
    bool m_closeDone = false;
    bool m_leaving = false; // the Topics button is saving the rows before it leaves
    bool m_closing = false; // the window is saving the rows as it closes
};
