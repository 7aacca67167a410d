/*
 * Builds the Topics window: a list of topics whose rows can be moved, with six columns (the
 * topic's name and the names of its five columns), fields that mirror the selected row, and
 * buttons to add, update, delete or use a topic or quit. Edits go through document(). Renaming and
 * deleting a topic hand TableDocument::FileWork callbacks to the document, so the topic's rows
 * file gets a second name, goes to the trash or comes back in step with each save of the topics
 * file, both forward and on Undo. Use saves the list, puts the chosen topic in the shared state,
 * asks for the rows window and closes this one. Any other close is turned into a quit.
 */
#include "topics/window1.h"

#include "files/datafolder.h"
#include "files/fileio.h"
#include "files/rowsfilerename.h"
#include "help/aboutbox.h"
#include "help/help.h"
#include "help/helpprintcommand.h"
#include "help/selftest.h"
#include "platform/deletedfiles.h"
#include "platform/useranswers.h"
#include "prefs/windowsizes.h"
#include "printing/printjob.h"
#include "printlayout/tableprintlayout.h"
#include "state/sharedstate.h"
#include "table/storedtext.h"
#include "table/tablemodel.h"
#include "transfer/rowtransfer.h"
#include "widgets/busycursor.h"
#include "widgets/controls.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "widgets/saveprefs.h"

#include <memory>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <utility>

namespace {
// The topic's name and the names of its five columns.
constexpr int kTopicColumns = 6;
constexpr int kFieldLimit = 15;
// The column headings as the Topics window shows them, in the user's language.
QStringList headings() {
    // The list is translated at each call; the same list names the document's columns and the
    // export's.
    return {Window1::tr("Topic"), Window1::tr("Col 1"), Window1::tr("Col 2"),
            Window1::tr("Col 3"), Window1::tr("Col 4"), Window1::tr("Col 5")};
}

} // namespace

Window1::Window1(SharedState& state)
    : ListWindow(state, kTopicColumns, tr("Topic"), WindowSizes::topicsDesign(),
                 WindowSizes::topicsMinimum(), WindowSizes::topicsMaximum(), false),
      m_model(model()) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(tr("Topics Window"));

    // The FileQuit lambda uses the comma operator: it runs MyQuit_Action, which returns nothing,
    // and then yields true like the other handlers.
    MenuBars::Handlers handlers{
        {QStringLiteral("FilePrintHelp"), [this] { return _FilePrintHelp_Action(); }},
        {QStringLiteral("FilePrintInformation"), [this] { return _FilePrintInformation_Action(); }},
        {QStringLiteral("CheckforUpdateCheckNow"),
         [this] { return _CheckforUpdateCheckNow_Action(); }},
        {QStringLiteral("HelpShowHelp"), [this] { return _HelpShowHelp_Action(); }},
        {QStringLiteral("HelpAboutBox"), [this] { return _HelpAboutBox_Action(); }},
        {QStringLiteral("FileExportTopics"), [this] { return _FileExportTopics_Action(); }},
        {QStringLiteral("FileQuit"), [this] { return MyQuit_Action(), true; }},
    };
    handlers.insert(listMenuHandlers());
    // EnableMenuItems also goes to the menu builder, as a callback.
    installMenuBar(
        MenuBars::build(MenuBars::MenuBar1(), this, handlers, [this] { EnableMenuItems(); }));

    using A = Anchor;
    LB1 = addControl(new ListBox(m_model), "LB1", {20, 50, 672, 98}, A::AllEdges);
    // Only this window's list is made movable; the rows window does not call this.
    LB1->setRowsMovable(true);
    // These labels are not kept in members. describeForScreenReaders finds Label6 to Label10 and
    // Label12 by these object names, so renaming one here means renaming it there too.
    addControl(Controls::label(tr("Topic")), "Label1", {22, 26, 107, 20}, A::TopLeft);
    addControl(Controls::label(tr("Col 1")), "Label2", {134, 26, 109, 20}, A::TopLeft);
    addControl(Controls::label(tr("Col 2")), "Label3", {245, 26, 107, 20}, A::TopLeft);
    addControl(Controls::label(tr("Col 3")), "Label4", {357, 26, 106, 20}, A::TopLeft);
    addControl(Controls::label(tr("Col 4")), "Label5", {470, 26, 105, 20}, A::TopLeft);
    TextField1 =
        addControl(Controls::field(kFieldLimit), "TextField1", {16, 190, 112, 22}, A::BottomLeft);
    TextField2 =
        addControl(Controls::field(kFieldLimit), "TextField2", {130, 190, 112, 22}, A::BottomLeft);
    TextField3 =
        addControl(Controls::field(kFieldLimit), "TextField3", {244, 190, 112, 22}, A::BottomLeft);
    TextField4 =
        addControl(Controls::field(kFieldLimit), "TextField4", {358, 190, 112, 22}, A::BottomLeft);
    TextField5 =
        addControl(Controls::field(kFieldLimit), "TextField5", {472, 190, 112, 22}, A::BottomLeft);
    addControl(Controls::label(tr("Topic")), "Label6", {18, 167, 110, 20}, A::BottomLeft);
    addControl(Controls::label(tr("Col 1")), "Label7", {132, 167, 110, 20}, A::BottomLeft);
    addControl(Controls::label(tr("Col 2")), "Label8", {245, 167, 111, 20}, A::BottomLeft);
    addControl(Controls::label(tr("Col 3")), "Label9", {359, 167, 111, 20}, A::BottomLeft);
    addControl(Controls::label(tr("Col 4")), "Label10", {472, 167, 112, 20}, A::BottomLeft);
    AddTopic = addControl(Controls::button(tr("Add Topic")), "AddTopic", {22, 240, 100, 20},
                          A::BottomLeft);
    MyUpdate =
        addControl(Controls::button(tr("Update")), "MyUpdate", {137, 240, 100, 20}, A::BottomLeft);
    // It sits at a negative x, outside the content, so the focus can rest here after loading and
    // after an update.
    FocusHere = addFocusHere({-47, 14, 25, 22});
    UseTopic =
        addControl(Controls::button(tr("Use")), "UseTopic", {364, 240, 100, 20}, A::BottomLeft);
    MyDelete =
        addControl(Controls::button(tr("Delete")), "MyDelete", {250, 240, 100, 20}, A::BottomLeft);
    MyQuit = addControl(Controls::button(tr("Quit")), "MyQuit", {592, 240, 100, 20}, A::BottomLeft);
    addControl(Controls::label(tr("Col 5")), "Label11", {580, 26, 105, 20}, A::TopLeft);
    addControl(Controls::label(tr("Col 5")), "Label12", {592, 167, 101, 20}, A::BottomLeft);
    TextField6 =
        addControl(Controls::field(kFieldLimit), "TextField6", {586, 190, 112, 22}, A::BottomLeft);

    // Tab order as designed: the list, the six fields, then the buttons with FocusHere among them.
    const QList<QWidget*> order{LB1,        TextField1, TextField2, TextField3, TextField4,
                                TextField5, TextField6, AddTopic,   MyUpdate,   FocusHere,
                                UseTopic,   MyDelete,   MyQuit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    describeForScreenReaders();

    connect(LB1, &ListBox::changed, this, &Window1::LB1_Change);
    connect(LB1, &QAbstractItemView::doubleClicked, this, &Window1::LB1_DoubleClick);
    connect(AddTopic, &QPushButton::clicked, this, &Window1::AddTopic_Action);
    connect(MyUpdate, &QPushButton::clicked, this, &Window1::MyUpdate_Action);
    connect(UseTopic, &QPushButton::clicked, this, &Window1::UseTopic_Action);
    connect(MyDelete, &QPushButton::clicked, this, &Window1::MyDelete_Action);
    connect(MyQuit, &QPushButton::clicked, this, &Window1::MyQuit_Action);
    // The topics list has fixed headings, set once here, while the rows window sets its headings
    // each time it loads a topic.
    document()->setHeadings(headings());
    setUpList(LB1);
    connect(LB1, &ListBox::deletePressed, this, &Window1::deleteSelectedTopic);
    // Pressing Return in the list goes through UseTopic_Action, as the Use button does.
    connect(LB1, &ListBox::returnPressed, this, &Window1::UseTopic_Action);
}

// A screen reader names each field by the heading above it and tells what each control does.
void Window1::describeForScreenReaders() {
    LB1->setAccessibleName(tr("Topics"));
    LB1->setAccessibleDescription(tr("Every topic with the names of its columns. Choose one to "
                                     "change or delete it; double-click it to use it."));
    // These are the object names of the labels above the six fields, in field order. Label12
    // belongs to the sixth field because Label11 is the heading above the list.
    const QStringList headings{QStringLiteral("Label6"),  QStringLiteral("Label7"),
                               QStringLiteral("Label8"),  QStringLiteral("Label9"),
                               QStringLiteral("Label10"), QStringLiteral("Label12")};
    const QList<QLineEdit*> all = fields();
    for (qsizetype column = 0; column < all.size(); ++column) {
        // Each field is named by the current text of the label above it.
        all[column]->setAccessibleName(content()->findChild<QLabel*>(headings[column])->text());
        all[column]->setAccessibleDescription(
            column == 0 ? tr("The name of the topic to add, change or use")
                        : tr("The name of one of the topic's five columns"));
    }
    AddTopic->setAccessibleDescription(tr("Adds the topic typed in the fields"));
    MyUpdate->setAccessibleDescription(tr("Changes the chosen topic to the one in the fields"));
    UseTopic->setAccessibleDescription(tr("Opens the topic named in the fields"));
    MyDelete->setAccessibleDescription(tr("Deletes the chosen topic and its rows"));
    MyQuit->setAccessibleDescription(tr("Saves everything and ends Notara 2"));
}

// The index in this list is the column number, and fieldValues, emptyFields and LB1_Change all
// rely on that.
QList<QLineEdit*> Window1::fields() const {
    return {TextField1, TextField2, TextField3, TextField4, TextField5, TextField6};
}

QStringList Window1::fieldValues() const {
    QStringList values;
    for (QLineEdit* field : fields())
        values << storedText(field->text());
    return values;
}

void Window1::emptyFields() {
    for (QLineEdit* field : fields())
        field->clear();
}

int Window1::rowNamed(const QString& name) const {
    // Among all topics, also those a find hides.
    const TextRows& rows = m_model->rows();
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        if (rows.cell(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return int(row);
    }
    return -1;
}

void Window1::Open() {
    // The data folder is made sure of before anything in it is read.
    DataFolder::ensureExists();
    // IamOpeningFlag is true only during placement, so Moved does not store the place the window
    // is being given as the user's.
    m_state.topic.IamOpeningFlag = true;
    placeFromSaved(m_state.prefs.Window1Top, m_state.prefs.Window1Left, m_state.prefs.Window1Width,
                   m_state.prefs.Window1Height, 0, QPoint(150, 150));
    update();
    m_state.topic.IamOpeningFlag = false;
    LoadNotaraTopics();
    FocusHere->setFocus();
}

bool Window1::LoadNotaraTopics() {
    // When the topics file is unreadable, the method stops here and the leftover check below is
    // never scheduled.
    if (readList(DataFolder::topicsFilePath(), tr("the list of Topics")) ==
        TableDocument::Read::Unreadable)
        return false;
    // A rename that a crash cut short may have left its rows under a second name; which names
    // are topics is known once the whole list is read.
    whenListRead([this] {
        // This runs as the whenListRead callback and collects every topic name in list order for
        // removeLeftovers.
        QStringList names;
        for (qsizetype row = 0; row < m_model->rows().rowCount(); ++row)
            names << m_model->rows().cell(row, 0);
        RowsFileRename::removeLeftovers(names);
    });
    return true;
}

bool Window1::SaveNotaraTopics() {
    const TableDocument::Result result = saveList();
    // Saved and UsedOther count as saved; every other result gives false.
    return result == TableDocument::Result::Saved || result == TableDocument::Result::UsedOther;
}

QString Window1::readFailedText(const QString& path, const QString& error) const {
    return tr("The list of Topics could not be read from \"%1\": %2.  "
              "The file will be left as it is.")
        .arg(path, error);
}

QString Window1::notSavedText(const QString& path) const {
    return tr("The list of Topics was not saved, so that \"%1\", which could not be "
              "read, is left as it is.")
        .arg(path);
}

QString Window1::saveFailedText(const QString& path, const QString& error) const {
    return tr("The list of Topics could not be saved to \"%1\": %2.").arg(path, error);
}

QString Window1::nextTryHint() const {
    // m_opening is true only while UseTopic_Action saves, so the Use hint is offered only for that
    // save. A failed save while quitting gets the quit hint first.
    if (m_state.isQuitting() && m_state.failedSaveHoldsTheProgram())
        return tr("  Quit again to leave without saving.");
    if (m_opening && !leavingAfterFailedSave())
        return tr("  Press Use again to open the Topic without saving the list.");
    return {};
}

void Window1::LB1_Change() {
    const int row = LB1->selectedRow();
    // The fields show the six cells of the selected view row in column order; -1 empties all of
    // them.
    const QList<QLineEdit*> all = fields();
    for (int column = 0; column < kTopicColumns; ++column)
        all[column]->setText(row >= 0 ? m_model->cell(row, column) : QString());
}

void Window1::LB1_DoubleClick() {
    // The fields are filled first because Use reads the topic from the fields, not from the row.
    // click() then goes through the same slot as the button.
    LB1_Change();
    UseTopic->click();
}

void Window1::AddTopic_Action() {
    waitForWholeList();
    UserAnswers& user = UserAnswers::current();
    // The name is checked three ways: as typed for emptiness, as stored for being taken (ignoring
    // case), and by topicNameProblem for being a usable name. topicNameProblem returns an empty
    // text when the name has no problem.
    if (TextField1->text().isEmpty()) {
        user.message(this, tr("The Topic must have a name and the name must be unique!"));
        emptyFields();
        TextField1->setFocus();
        return;
    }
    const QStringList values = fieldValues();
    // A taken name clears only the name field, while a name with a problem keeps all fields as
    // typed.
    if (rowNamed(values[0]) >= 0) {
        user.message(this, tr("Sorry, that Topic already exists!  Try another name."));
        TextField1->clear();
        TextField1->setFocus();
        return;
    }
    const QString problem = DataFolder::topicNameProblem(values[0]);
    if (!problem.isEmpty()) {
        user.message(this, problem);
        TextField1->setFocus();
        return;
    }
    document()->addRow(values);
    LB1->clearRowSelection();
    emptyFields();
    TextField1->setFocus();
}

void Window1::MyUpdate_Action() {
    waitForWholeList();
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    if (row < 0 || TextField1->text().isEmpty()) {
        user.message(this, tr("First, click on a Topic to update!"));
        return;
    }
    // oldName is read through the view row, the same row that sourceRow later maps to the
    // document.
    const QString oldName = m_model->cell(row, 0);
    const QStringList values = fieldValues();
    const QString newName = values[0];
    // A change of letter case only, or of the other columns alone, is a plain row update. For
    // example, birds to Birds needs no uniqueness check, no confirmation and no rename of the rows
    // file.
    if (oldName.compare(newName, Qt::CaseInsensitive) == 0) {
        document()->updateRow(m_model->sourceRow(row), values);
        LB1->clearRowSelection();
        emptyFields();
        FocusHere->setFocus();
        return;
    }
    // Any other new name must be free among all topics and usable as a name before the user is
    // asked.
    if (rowNamed(newName) >= 0) {
        user.message(this, tr("Sorry, that Topic already exists!  You cannot update!"));
        return;
    }
    const QString problem = DataFolder::topicNameProblem(newName);
    if (!problem.isEmpty()) {
        user.message(this, problem);
        return;
    }
    const bool confirmed = user.confirm(
        this, tr("Are you sure that you want to change the Topic's name from %1 to %2?")
                  .arg(oldName, newName));
    // Cancel leaves the Topic selected and the fields as typed.
    if (!confirmed)
        return;
    // The rows go with the name; when they cannot, the topic keeps its old name.
    if (!renameTopic(row, values))
        return;
    // This is reached only when renameTopic returned true; otherwise the selection and fields stay
    // as typed.
    LB1->clearRowSelection();
    emptyFields();
    FocusHere->setFocus();
}

bool Window1::renameTopic(int row, const QStringList& values) {
    const QString oldName = m_model->cell(row, 0);
    const QString newName = values.value(0);
    // The rows file follows the name, forward and back again by Undo. The rename happens when
    // the topics file takes the new name; see RowsFileRename.
    const auto names = [oldName, newName](bool forward) {
        return std::pair{DataFolder::rowsFilePath(forward ? oldName : newName),
                         DataFolder::rowsFilePath(forward ? newName : oldName)};
    };
    TableDocument::FileWork work;
    // prepare gives the rows file its second name, and returning false refuses the step.
    work.prepare = [this, names, oldName, newName](bool forward) {
        const auto [from, to] = names(forward);
        // No rows saved yet: only the list changes.
        if (from.isEmpty() || !QFileInfo::exists(from))
            return true;
        UserAnswers& user = UserAnswers::current();
        // The message names the topic being renamed in this direction: the old name going forward,
        // the new one on Undo.
        if (QFileInfo::exists(to)) {
            user.message(this, tr("Sorry, the Topic cannot be renamed: a file named "
                                  "\"%1\" already exists, and the rows of %2 would "
                                  "be lost.")
                                   .arg(QFileInfo(to).fileName(), forward ? oldName : newName));
            return false;
        }
        QString error;
        // addName gives the file its second name, and finish later drops one of the two.
        if (!RowsFileRename::addName(from, to, &error)) {
            user.message(this, tr("Sorry, the Topic cannot be renamed: its rows file "
                                  "\"%1\" could not be renamed (%2).")
                                   .arg(QFileInfo(from).fileName(), error));
            return false;
        }
        return true;
    };
    work.finish = [this, names, newName, oldName](bool forward, TableDocument::Result saved,
                                                  const QString& error) {
        const auto [from, to] = names(forward);
        tellSaveOutcome(saved, error);
        const QString nameNow = forward ? newName : oldName;
        // Saved always counts as a rename. UsedOther counts only if the list now in use holds
        // nameNow.
        const bool renamed = saved == TableDocument::Result::Saved ||
                             (saved == TableDocument::Result::UsedOther && rowNamed(nameNow) >= 0);
        // With both names present, the unwanted one goes: the old path after a rename, or the new
        // path when the list kept the old name.
        if (!from.isEmpty() && QFileInfo::exists(to))
            RowsFileRename::dropName(renamed ? from : to, nullptr);
        // Where the other program's list shows now, the step is over either way.
        return renamed || saved == TableDocument::Result::UsedOther;
    };
    return document()->renameRow(m_model->sourceRow(row), values, work);
}

void Window1::tellSaveOutcome(TableDocument::Result saved, const QString& error) {
    // Only Unreadable and Failed are reported; Saved, UsedOther and any other result pass
    // silently. Both messages name the topics file, since that is the file being saved.
    if (saved == TableDocument::Result::Unreadable)
        UserAnswers::current().message(this, notSavedText(DataFolder::topicsFilePath()));
    else if (saved == TableDocument::Result::Failed)
        UserAnswers::current().message(this, saveFailedText(DataFolder::topicsFilePath(), error));
}

void Window1::UseTopic_Action() {
    UserAnswers& user = UserAnswers::current();
    // Use needs a selected row but takes the topic from the fields, which LB1_Change filled from
    // that row and which the user may have changed since.
    if (LB1->selectedRow() < 0) {
        user.message(this, tr("First, you must select a Topic!"));
        return;
    }
    const QStringList values = fieldValues();
    // The name is checked only for use as a name, not for being in the list.
    const QString problem = DataFolder::topicNameProblem(values[0]);
    if (!problem.isEmpty()) {
        user.message(this, problem);
        return;
    }
    // m_opening is true only for this save, for nextTryHint.
    m_opening = true;
    const TableDocument::Result saved = saveList();
    m_opening = false;
    // Not saved now by choice, or once when it failed: this window stays.
    if (!mayLeaveAfter(saved))
        return;
    // The six field values become the open topic: its name and the names of its five columns.
    m_state.topic.setTopic(values[0], values[1], values[2], values[3], values[4], values[5]);
    savePrefs(m_state);
    m_state.showSpecificTopic();
    // m_closingForUse tells closeEvent that this close is not a quit, so the window saves and
    // closes instead of starting a quit.
    m_closingForUse = true;
    close();
}

void Window1::MyDelete_Action() {
    deleteSelectedTopic(UserAnswers::current().shiftDown());
}

void Window1::deleteSelectedTopic(bool withoutQuestion) {
    waitForWholeList();
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    if (row < 0 || TextField1->text().isEmpty()) {
        user.message(this, tr("First, click on a row to delete!"));
        return;
    }
    const QString name = m_model->cell(row, 0);
    // Cancel leaves the Topic selected and the fields as they were.
    if (!withoutQuestion &&
        !user.confirm(this, tr("Are you sure that you want to delete this topic?")))
        return;
    const int scroll = LB1->scrollPosition();
    // The topic leaves the topics file before its rows leave the folder, and they leave only
    // once it has: a crash in between, or a topics file that cannot be saved, leaves the rows
    // where they were, never a listed topic whose rows have gone. They go to the trash rather
    // than away, so that Undo can bring them back.
    auto kept = std::make_shared<DeletedFiles::Kept>();
    TableDocument::FileWork work;
    work.prepare = [this, name, kept](bool forward) {
        // Going forward there is nothing to prepare, because the rows move only in finish, after
        // the topics file has been saved.
        if (forward)
            return true;
        // On Undo, a topic that has since taken the name blocks the return, because its rows file
        // would have the same path.
        if (rowNamed(name) >= 0) {
            UserAnswers::current().message(
                this, tr("Sorry, the Topic %1 cannot be brought back: a Topic of that "
                         "name exists now.")
                          .arg(name));
            return false;
        }
        QString error;
        // An empty kept path means the rows never went to the trash, for example because the
        // delete's save failed. Then only the list row comes back.
        if (!kept->path.isEmpty() &&
            !DeletedFiles::bringBack(*kept, DataFolder::rowsFilePath(name), &error)) {
            UserAnswers::current().message(
                this, tr("Sorry, the rows of %1 cannot be brought back from \"%2\": "
                         "%3.")
                          .arg(name, kept->path, error));
            return false;
        }
        *kept = {};
        return true;
    };
    work.finish = [this, name, kept](bool forward, TableDocument::Result saved,
                                     const QString& error) {
        tellSaveOutcome(saved, error);
        // On Undo, the files were already handled in prepare.
        if (!forward)
            return true;
        // While the topics file still lists the topic, its rows stay where they are; the list
        // keeps the delete, to be saved like any change once the file can be written.
        if (saved == TableDocument::Result::Saved || saved == TableDocument::Result::UsedOther)
            *kept = DeletedFiles::keep(DataFolder::rowsFilePath(name));
        return true;
    };
    // A false result leaves the selection, fields and scroll as they were.
    if (!document()->deleteRowWithFiles(m_model->sourceRow(row), work))
        return;
    LB1->clearRowSelection();
    emptyFields();
    LB1->setScrollPosition(scroll);
}

void Window1::MyQuit_Action() {
    // This only requests the quit; closeEvent later sees isQuitting and saves.
    m_state.requestQuit(0);
}

void Window1::windowMoved() {
    Moved();
}

void Window1::windowResized() {
    Resized();
}

void Window1::Moved() {
    // The place the window is given during Open is not stored as the user's position.
    if (m_state.topic.IamOpeningFlag)
        return;
    m_state.prefs.Window1Top = contentTop();
    m_state.prefs.Window1Left = contentLeft();
}

void Window1::Resized() {
    // Size has no opening guard and is stored on every resize.
    m_state.prefs.Window1Width = contentWidth();
    m_state.prefs.Window1Height = contentHeight();
}

// A close that is neither for Use nor part of a quit is ignored and becomes MyQuit_Action. A zero
// timer queues the quit, so it starts only after this event has returned.
void Window1::closeEvent(QCloseEvent* event) {
    // The window has no close box; where the window manager closes it all the same, that is
    // Quit. The quit closes this window again once this close has returned.
    if (!m_closingForUse && !m_state.isQuitting()) {
        event->ignore();
        QTimer::singleShot(0, this, &Window1::MyQuit_Action);
        return;
    }
    // m_closeDone lets the save run once for each accepted close, and it is reset when the quit is
    // held back so the next try saves again. A close for Use saves here too, but its result never
    // keeps the window open.
    if (!m_closeDone) {
        m_closeDone = true;
        const TableDocument::Result saved = Close();
        // On the way out, a choice not to save now calls the quit off, and topics that could
        // not be saved keep the window open once.
        if (m_state.isQuitting() && staysOpenAfter(saved)) {
            m_closeDone = false;
            event->ignore();
            return;
        }
    }
    acceptClose(event);
}

TableDocument::Result Window1::Close() {
    // The list is saved and then the preferences, whatever the save returned; the caller decides
    // what to do from the result.
    const TableDocument::Result saved = saveList();
    savePrefs(m_state);
    return saved;
}

void Window1::EnableMenuItems() {
    // Only the help and about items are enabled here, and an item findItem does not find is
    // skipped.
    for (const char* name : {"HelpShowHelp", "HelpAboutBox"}) {
        if (QAction* item = MenuBars::findItem(this, QString::fromLatin1(name)))
            item->setEnabled(true);
    }
}

bool Window1::_FilePrintHelp_Action() {
    HelpPrintCommand::run();
    return true;
}

bool Window1::_FilePrintInformation_Action() {
    PrintTopicInformation();
    return true;
}

void Window1::PrintTopicInformation() {
    waitForWholeList();
    // While a find is active, the topics it shows.
    const std::optional<TextRows> shown = m_model->rowsShownByFind();
    // shown holds a copy of what a find shows, if any, and the lambda falls back to every topic.
    PrintJob::run(true, [&](PageSurface& page, const QString& timeStamp) {
        TablePrintLayout::printTopics(page, shown ? *shown : m_model->rows(), timeStamp);
    });
}

bool Window1::_CheckforUpdateCheckNow_Action() {
    // The update check item opens the self-test window.
    selfTest::showWindow();
    return true;
}

bool Window1::_HelpShowHelp_Action() {
    Help::showBelow(this, m_state.prefs.Window1Top, m_state.prefs.Window1Left);
    return true;
}

bool Window1::_HelpAboutBox_Action() {
    AboutBox::showFromTopics();
    return true;
}

bool Window1::_FileExportTopics_Action() {
    waitForWholeList();
    // The export uses the fixed topics headings, the same ones the list uses.
    RowTransfer::exportRows(this, tr("Export Topics"), tr("Topics"), headings(), *m_model);
    return true;
}
