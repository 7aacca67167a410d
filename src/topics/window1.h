#pragma once

#include "widgets/listwindow.h"

#include <QList>

class ListBox;
class SharedState;
class QLabel;
class QLineEdit;
class QPushButton;
class TableModel;

// The Topics window: the list of topics (a name and five parameter names each), fields to edit
// them, and the buttons to add, update, delete and open a topic, or quit.
class Window1 : public ListWindow {
    Q_OBJECT
public:
    explicit Window1(SharedState& state);

    // Runs once for a new window, before it is shown: data folder, placement, topics file.
    void Open();

    bool LoadNotaraTopics();
    // Writes the topics file from the list; false (after telling the user) when it failed.
    bool SaveNotaraTopics();

    void LB1_Change();
    void LB1_DoubleClick();
    void AddTopic_Action();
    void MyUpdate_Action();
    void UseTopic_Action();
    void MyDelete_Action();
    void MyQuit_Action();
    // What the Delete button does; `withoutQuestion` as with the Shift key held.
    void deleteSelectedTopic(bool withoutQuestion);

    // Prints the list of topics as it stands, in the order shown.
    void PrintTopicInformation();

    // Brings the menu items up to date before a menu shows.
    void EnableMenuItems();

    // Menu handlers.
    bool _FilePrintHelp_Action();
    bool _FilePrintInformation_Action();
    bool _CheckforUpdateCheckNow_Action();
    bool _HelpShowHelp_Action();
    bool _HelpAboutBox_Action();
    bool _FileExportTopics_Action();

    // Whether the file does not hold the list yet: a change waits to be saved, or is being saved.
    bool hasUnsavedTopics() const { return hasUnsavedChange(); }

    ListBox* LB1;
    QLineEdit* TextField1;
    QLineEdit* TextField2;
    QLineEdit* TextField3;
    QLineEdit* TextField4;
    QLineEdit* TextField5;
    QLineEdit* TextField6;
    QLineEdit* FocusHere;
    QPushButton* AddTopic;
    QPushButton* MyUpdate;
    QPushButton* UseTopic;
    QPushButton* MyDelete;
    QPushButton* MyQuit;

protected:
    void closeEvent(QCloseEvent* event) override;
    void windowMoved() override;
    void windowResized() override;
    QString readFailedText(const QString& path, const QString& error) const override;
    QString notSavedText(const QString& path) const override;
    QString saveFailedText(const QString& path, const QString& error) const override;
    QString nextTryHint() const override;

private:
    void describeForScreenReaders();
    void Moved();
    void Resized();
    TableDocument::Result Close(); // tells whether the topics were saved
    // Says what went wrong with the save point of a step that also moved a rows file.
    void tellSaveOutcome(TableDocument::Result saved, const QString& error);

    QList<QLineEdit*> fields() const;
    QStringList fieldValues() const;
    void emptyFields();
    int rowNamed(const QString& name) const; // -1 when no topic has that name (any letter case)
    // Gives the topic at `row` the cells `values`, another name among them, and carries its rows
    // file along (a step Undo takes back); false (after telling the user) when the topic keeps
    // its old name.
    bool renameTopic(int row, const QStringList& values);

    TableModel* m_model; // the document's rows
    bool m_closingForUse = false;
    bool m_closeDone = false;
    bool m_opening = false; // Use is saving the list before it opens a topic
};
