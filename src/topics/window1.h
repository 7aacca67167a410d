#pragma once

#include "platform/deletedfiles.h"
#include "widgets/fileguard.h"
#include "widgets/listwindow.h"

#include <QList>
#include <optional>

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

    TableModel* model() const { return m_model; }
    // Whether the file does not hold the list yet: a change waits to be saved, or is being saved.
    bool hasUnsavedTopics() const { return m_topicsFile->holdsUnsavedChange(); }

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
    bool canUndoLastStep() const override { return m_deleted.has_value(); }
    void undoLastStep() override;

private:
    void Moved();
    void Resized();
    FileGuard::Result Close(); // tells whether the topics were saved
    enum class Timing { Now, InBackground };
    // SaveNotaraTopics, telling a choice not to save now apart from a failure. In the
    // background the save only starts, and a failure is told when it ends.
    FileGuard::Result saveTopics(Timing timing = Timing::Now);
    void tellSaveFailed(const QString& error);

    QList<QLineEdit*> fields() const;
    QStringList fieldValues() const;
    void emptyFields();
    int rowNamed(const QString& name) const; // -1 when no topic has that name (any letter case)
    // Gives the topic at `row` the cells `values`, another name among them, and carries its rows
    // file along; false (after telling the user) when the topic keeps its old name.
    bool renameTopic(int row, const QStringList& values);

    SharedState& m_state;
    TableModel* m_model;
    // The topics file as last read or saved, and what another program does to it meanwhile.
    FileGuard* m_topicsFile = nullptr;
    bool m_closingForUse = false;
    bool m_closeDone = false;
    // Set when the topics file exists but could not be read: it is then never overwritten.
    bool m_topicsFileUnreadable = false;
    bool m_toldUnreadable = false; // as the list changed; save points tell it again
    bool m_leaveAfterFailedSave = false;
    bool m_opening = false; // Use is saving the list before it opens a topic
    // The last topic deleted, its index among all topics and its kept rows file, for
    // Edit > Undo.
    struct DeletedTopic {
        QStringList cells;
        int at;
        DeletedFiles::Kept rowsFile;
    };
    std::optional<DeletedTopic> m_deleted;
};
