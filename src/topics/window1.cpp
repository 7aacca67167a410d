#include "topics/window1.h"

#include "transfer/rowtransfer.h"
#include "help/aboutbox.h"
#include "help/help.h"
#include "help/selftest.h"
#include "widgets/busycursor.h"
#include "widgets/controls.h"
#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "widgets/listbox.h"
#include "app/menubars.h"
#include "platform/useranswers.h"
#include "platform/rowsfilerename.h"
#include "table/storedtext.h"
#include "prefs/saveprefs.h"
#include "prefs/windowsizes.h"
#include "state/sharedstate.h"
#include "printing/helpprintcommand.h"
#include "printing/printjob.h"
#include "printing/tableprintlayout.h"
#include "table/tablemodel.h"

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
constexpr int kTopicColumns = 6;
constexpr int kFieldLimit = 15;



} // namespace

Window1::Window1(SharedState& state)
    : ListWindow(WindowSizes::topicsDesign(), WindowSizes::topicsMinimum(),
                     WindowSizes::topicsMaximum(), false),
      m_state(state), m_model(new TableModel(kTopicColumns, this)) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Topics Window"));

    MenuBars::Handlers handlers{
        {QStringLiteral("FilePrintHelp"), [this] { return _FilePrintHelp_Action(); }},
        {QStringLiteral("FilePrintInformation"),
         [this] { return _FilePrintInformation_Action(); }},
        {QStringLiteral("CheckforUpdateCheckNow"),
         [this] { return _CheckforUpdateCheckNow_Action(); }},
        {QStringLiteral("HelpShowHelp"), [this] { return _HelpShowHelp_Action(); }},
        {QStringLiteral("HelpAboutBox"), [this] { return _HelpAboutBox_Action(); }},
        {QStringLiteral("FileExportTopics"), [this] { return _FileExportTopics_Action(); }},
        {QStringLiteral("FileQuit"), [this] { return MyQuit_Action(), true; }},
    };
    handlers.insert(listMenuHandlers());
    installMenuBar(
        MenuBars::build(MenuBars::MenuBar1(), this, handlers, [this] { EnableMenuItems(); }));

    using A = Anchor;
    LB1 = addControl(new ListBox(m_model), "LB1", {20, 50, 672, 98}, A::AllEdges);
    LB1->setRowsMovable(true);
    addControl(Controls::label("Topic"), "Label1", {22, 26, 107, 20}, A::TopLeft);
    addControl(Controls::label("Col 1"), "Label2", {134, 26, 109, 20}, A::TopLeft);
    addControl(Controls::label("Col 2"), "Label3", {245, 26, 107, 20}, A::TopLeft);
    addControl(Controls::label("Col 3"), "Label4", {357, 26, 106, 20}, A::TopLeft);
    addControl(Controls::label("Col 4"), "Label5", {470, 26, 105, 20}, A::TopLeft);
    TextField1 = addControl(Controls::field(kFieldLimit), "TextField1", {16, 190, 112, 22}, A::BottomLeft);
    TextField2 = addControl(Controls::field(kFieldLimit), "TextField2", {130, 190, 112, 22}, A::BottomLeft);
    TextField3 = addControl(Controls::field(kFieldLimit), "TextField3", {244, 190, 112, 22}, A::BottomLeft);
    TextField4 = addControl(Controls::field(kFieldLimit), "TextField4", {358, 190, 112, 22}, A::BottomLeft);
    TextField5 = addControl(Controls::field(kFieldLimit), "TextField5", {472, 190, 112, 22}, A::BottomLeft);
    addControl(Controls::label("Topic"), "Label6", {18, 167, 110, 20}, A::BottomLeft);
    addControl(Controls::label("Col 1"), "Label7", {132, 167, 110, 20}, A::BottomLeft);
    addControl(Controls::label("Col 2"), "Label8", {245, 167, 111, 20}, A::BottomLeft);
    addControl(Controls::label("Col 3"), "Label9", {359, 167, 111, 20}, A::BottomLeft);
    addControl(Controls::label("Col 4"), "Label10", {472, 167, 112, 20}, A::BottomLeft);
    AddTopic = addControl(Controls::button("Add Topic"), "AddTopic", {22, 240, 100, 20}, A::BottomLeft);
    MyUpdate = addControl(Controls::button("Update"), "MyUpdate", {137, 240, 100, 20}, A::BottomLeft);
    FocusHere = addFocusHere({-47, 14, 25, 22});
    UseTopic = addControl(Controls::button("Use"), "UseTopic", {364, 240, 100, 20}, A::BottomLeft);
    MyDelete = addControl(Controls::button("Delete"), "MyDelete", {250, 240, 100, 20}, A::BottomLeft);
    MyQuit = addControl(Controls::button("Quit"), "MyQuit", {592, 240, 100, 20}, A::BottomLeft);
    addControl(Controls::label("Col 5"), "Label11", {580, 26, 105, 20}, A::TopLeft);
    addControl(Controls::label("Col 5"), "Label12", {592, 167, 101, 20}, A::BottomLeft);
    TextField6 = addControl(Controls::field(kFieldLimit), "TextField6", {586, 190, 112, 22}, A::BottomLeft);

    // Tab order as designed: the list, the six fields, then the buttons with FocusHere among them.
    const QList<QWidget*> order{LB1,        TextField1, TextField2, TextField3, TextField4,
                                TextField5, TextField6, AddTopic,   MyUpdate,   FocusHere,
                                UseTopic,   MyDelete,   MyQuit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(LB1, &ListBox::changed, this, &Window1::LB1_Change);
    connect(LB1, &QAbstractItemView::doubleClicked, this, &Window1::LB1_DoubleClick);
    connect(AddTopic, &QPushButton::clicked, this, &Window1::AddTopic_Action);
    connect(MyUpdate, &QPushButton::clicked, this, &Window1::MyUpdate_Action);
    connect(UseTopic, &QPushButton::clicked, this, &Window1::UseTopic_Action);
    connect(MyDelete, &QPushButton::clicked, this, &Window1::MyDelete_Action);
    connect(MyQuit, &QPushButton::clicked, this, &Window1::MyQuit_Action);
    m_topicsFile = new FileGuard(this, LB1);
    m_topicsFile->setSaveSoon([this] { saveTopics(Timing::InBackground); });
    m_topicsFile->setNobodyToAsk([this] { return m_state.nobodyToAsk(); });
    m_topicsFile->setFailureReport([this](const QString&, const QString& error) {
        tellSaveFailed(error);
    });

    setUpList(LB1);
    connect(LB1, &ListBox::deletePressed, this, &Window1::deleteSelectedTopic);
    connect(LB1, &ListBox::returnPressed, this, &Window1::UseTopic_Action);
}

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
    DataFolder::ensureExists();
    m_state.topic.IamOpeningFlag = true;
    placeFromSaved(m_state.prefs.Window1Top, m_state.prefs.Window1Left, m_state.prefs.Window1Width,
                   m_state.prefs.Window1Height, 0, QPoint(150, 150));
    update();
    m_state.topic.IamOpeningFlag = false;
    LoadNotaraTopics();
    FocusHere->setFocus();
}

bool Window1::LoadNotaraTopics() {
    BusyCursor busy(QFileInfo(DataFolder::topicsFilePath()).size(), BusyCursor::kBytes);
    const FileIO::ReadResult read = FileIO::readFile(DataFolder::topicsFilePath());
    // Remembered once the list holds what was read, whichever way this ends.
    const auto seen = qScopeGuard([this, &read] {
        m_topicsFile->seen(DataFolder::topicsFilePath(), read);
    });
    switch (read.status) {
    case FileIO::ReadStatus::Missing:
        return true;
    case FileIO::ReadStatus::Failed:
        m_topicsFileUnreadable = true;
        UserAnswers::current().message(
            this, QStringLiteral("The list of Topics could not be read from \"%1\": %2.  "
                                 "The file will be left as it is.")
                      .arg(DataFolder::topicsFilePath(), read.error));
        return false;
    case FileIO::ReadStatus::Ok: {
        m_model->loadFileBytes(read.bytes);
        QStringList names;
        for (qsizetype row = 0; row < m_model->rows().rowCount(); ++row)
            names << m_model->rows().cell(row, 0);
        // A rename that a crash cut short may have left its rows under a second name.
        RowsFileRename::removeLeftovers(names);
        return true;
    }
    }
    return true;
}

bool Window1::SaveNotaraTopics() {
    const FileGuard::Result result = saveTopics();
    return result == FileGuard::Result::Saved || result == FileGuard::Result::UsedOther;
}

FileGuard::Result Window1::saveTopics(Timing timing) {
    if (m_topicsFileUnreadable) {
        // The list began empty: while it still is, leaving the file as it is loses nothing.
        if (m_model->rowCount() == 0)
            return FileGuard::Result::Saved;
        // Said once as the list changes, and again at every save point on the way out.
        if (timing == Timing::InBackground && std::exchange(m_toldUnreadable, true))
            return FileGuard::Result::Failed;
        QString text = QStringLiteral("The list of Topics was not saved, so that \"%1\", which "
                                      "could not be read, is left as it is.")
                           .arg(DataFolder::topicsFilePath());
        // Say what the next try does where this one keeps the window open.
        if (m_state.isQuitting() && m_state.failedSaveHoldsTheProgram())
            text += QStringLiteral("  Quit again to leave without saving.");
        else if (m_opening && !m_leaveAfterFailedSave)
            text += QStringLiteral("  Press Use again to open the Topic without saving the list.");
        UserAnswers::current().message(this, text);
        return FileGuard::Result::Failed;
    }
    const QString what = QStringLiteral("the list of Topics");
    if (timing == Timing::InBackground) {
        m_topicsFile->saveInBackground(DataFolder::topicsFilePath(), what);
        return FileGuard::Result::Saved;
    }
    BusyCursor busy(m_model->rowCount(), BusyCursor::kRows);
    QString error;
    const FileGuard::Result result = m_topicsFile->save(DataFolder::topicsFilePath(), what, &error);
    if (result == FileGuard::Result::Failed)
        tellSaveFailed(error);
    return result;
}

void Window1::tellSaveFailed(const QString& error) {
    UserAnswers::current().message(
        this, QStringLiteral("The list of Topics could not be saved to \"%1\": %2.")
                  .arg(DataFolder::topicsFilePath(), error));
}

void Window1::LB1_Change() {
    const int row = LB1->selectedRow();
    const QList<QLineEdit*> all = fields();
    for (int column = 0; column < kTopicColumns; ++column)
        all[column]->setText(row >= 0 ? m_model->cell(row, column) : QString());
}

void Window1::LB1_DoubleClick() {
    LB1_Change();
    UseTopic->click();
}

void Window1::AddTopic_Action() {
    UserAnswers& user = UserAnswers::current();
    if (TextField1->text().isEmpty()) {
        user.message(this,
                         QStringLiteral("The Topic must have a name and the name must be unique!"));
        emptyFields();
        TextField1->setFocus();
        return;
    }
    const QStringList values = fieldValues();
    if (rowNamed(values[0]) >= 0) {
        user.message(this, QStringLiteral("Sorry, that Topic already exists!  Try another name."));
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
    m_model->appendRow(values);
    LB1->clearRowSelection();
    emptyFields();
    TextField1->setFocus();
}

void Window1::MyUpdate_Action() {
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    if (row < 0 || TextField1->text().isEmpty()) {
        user.message(this, QStringLiteral("First, click on a Topic to update!"));
        return;
    }
    const QString oldName = m_model->cell(row, 0);
    const QStringList values = fieldValues();
    const QString newName = values[0];
    if (oldName.compare(newName, Qt::CaseInsensitive) == 0) {
        m_model->setRow(row, values);
        LB1->clearRowSelection();
        emptyFields();
        FocusHere->setFocus();
        return;
    }
    if (rowNamed(newName) >= 0) {
        user.message(this, QStringLiteral("Sorry, that Topic already exists!  You cannot update!"));
        return;
    }
    const QString problem = DataFolder::topicNameProblem(newName);
    if (!problem.isEmpty()) {
        user.message(this, problem);
        return;
    }
    const bool confirmed = user.confirm(
        this, QStringLiteral("Are you sure that you want to change the Topic's name from ") +
                  oldName + QStringLiteral(" to ") + newName + QStringLiteral("?"));
    // Cancel leaves the Topic selected and the fields as typed.
    if (!confirmed)
        return;
    // The rows go with the name; when they cannot, the topic keeps its old name.
    if (!renameTopic(row, values))
        return;
    LB1->clearRowSelection();
    emptyFields();
    FocusHere->setFocus();
}

bool Window1::renameTopic(int row, const QStringList& values) {
    const QStringList oldValues = m_model->row(row);
    const QString oldName = oldValues.value(0);
    const QString newName = values.value(0);
    const QString oldPath = DataFolder::rowsFilePath(oldName);
    // No rows saved yet: only the list changes.
    const bool hasRowsFile = !oldPath.isEmpty() && QFileInfo::exists(oldPath);
    const QString newPath = DataFolder::rowsFilePath(newName);
    UserAnswers& user = UserAnswers::current();
    if (hasRowsFile && QFileInfo::exists(newPath)) {
        user.message(this, QStringLiteral("Sorry, the Topic cannot be renamed: a file named "
                                              "\"%1\" already exists, and the rows of %2 would "
                                              "be lost.")
                                   .arg(QFileInfo(newPath).fileName(), oldName));
        return false;
    }
    QString error;
    if (hasRowsFile && !RowsFileRename::addName(oldPath, newPath, &error)) {
        user.message(this, QStringLiteral("Sorry, the Topic cannot be renamed: its rows file "
                                              "\"%1\" could not be renamed (%2).")
                                   .arg(QFileInfo(oldPath).fileName(), error));
        return false;
    }
    m_model->setRow(row, values);
    // The rename happens when the topics file takes the new name; see RowsFileRename.
    const FileGuard::Result saved = saveTopics();
    const bool renamed = (saved == FileGuard::Result::Saved ||
                          saved == FileGuard::Result::UsedOther) &&
                         rowNamed(newName) >= 0;
    if (hasRowsFile)
        RowsFileRename::dropName(renamed ? oldPath : newPath, nullptr);
    if (!renamed && saved != FileGuard::Result::UsedOther) {
        // The file still names the topic as before, and so does the list again.
        const int at = rowNamed(newName);
        if (at >= 0) {
            m_model->removeSourceRows(at, 1);
            m_model->insertRow(at, oldValues);
        }
    }
    return renamed;
}

void Window1::UseTopic_Action() {
    UserAnswers& user = UserAnswers::current();
    if (LB1->selectedRow() < 0) {
        user.message(this, QStringLiteral("First, you must select a Topic!"));
        return;
    }
    const QStringList values = fieldValues();
    const QString problem = DataFolder::topicNameProblem(values[0]);
    if (!problem.isEmpty()) {
        user.message(this, problem);
        return;
    }
    m_opening = true;
    const FileGuard::Result saved = saveTopics();
    m_opening = false;
    // The user chose not to save now: this window stays.
    if (saved == FileGuard::Result::Cancelled)
        return;
    // Topics that could not be saved keep this window open once, so nothing is lost unasked.
    if (saved == FileGuard::Result::Failed && !m_leaveAfterFailedSave) {
        m_leaveAfterFailedSave = true;
        return;
    }
    m_leaveAfterFailedSave = false;
    m_state.topic.setTopic(values[0], values[1], values[2], values[3], values[4], values[5]);
    savePrefs(m_state);
    m_state.showSpecificTopic();
    m_closingForUse = true;
    close();
}

void Window1::MyDelete_Action() {
    deleteSelectedTopic(UserAnswers::current().shiftDown());
}

void Window1::deleteSelectedTopic(bool withoutQuestion) {
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    if (row < 0 || TextField1->text().isEmpty()) {
        user.message(this, QStringLiteral("First, click on a row to delete!"));
        return;
    }
    const QString name = m_model->cell(row, 0);
    // Cancel leaves the Topic selected and the fields as they were.
    if (!withoutQuestion &&
        !user.confirm(this,
                          QStringLiteral("Are you sure that you want to delete this topic?")))
        return;
    const int scroll = LB1->scrollPosition();
    const QStringList cells = m_model->row(row);
    const int at = m_model->sourceRow(row);
    m_model->removeRow(row);
    LB1->clearRowSelection();
    emptyFields();
    // The topic leaves the topics file before its rows leave the folder: a crash in between
    // leaves the rows where they were, not a topic whose rows have gone.
    SaveNotaraTopics();
    // The rows file goes to the trash rather than away, so that Undo can bring it back.
    m_deleted = DeletedTopic{cells, at, DeletedFiles::keep(DataFolder::rowsFilePath(name))};
    LB1->setScrollPosition(scroll);
    updateUndoItem();
}

void Window1::undoLastStep() {
    if (!m_deleted)
        return;
    UserAnswers& user = UserAnswers::current();
    const QString name = m_deleted->cells.value(0);
    if (rowNamed(name) >= 0) {
        user.message(this, QStringLiteral("Sorry, the Topic %1 cannot be brought back: a "
                                              "Topic of that name exists now.")
                                   .arg(name));
        return;
    }
    const DeletedFiles::Kept& rowsFile = m_deleted->rowsFile;
    const QString path = DataFolder::rowsFilePath(name);
    QString error;
    if (!rowsFile.path.isEmpty() && !DeletedFiles::bringBack(rowsFile, path, &error)) {
        user.message(this, QStringLiteral("Sorry, the rows of %1 cannot be brought back from "
                                              "\"%2\": %3.")
                                   .arg(name, rowsFile.path, error));
        return;
    }
    const DeletedTopic deleted = *std::exchange(m_deleted, std::nullopt);
    const int at = std::min(deleted.at, m_model->totalRowCount());
    // Saved like every change.
    m_model->insertRow(at, deleted.cells);
    const int row = m_model->shownRow(at);
    if (row >= 0)
        LB1->scrollTo(m_model->index(row, 0));
    updateUndoItem();
}

void Window1::MyQuit_Action() {
    m_state.requestQuit(0);
}

void Window1::windowMoved() {
    Moved();
}

void Window1::windowResized() {
    Resized();
}

void Window1::Moved() {
    if (m_state.topic.IamOpeningFlag)
        return;
    m_state.prefs.Window1Top = contentTop();
    m_state.prefs.Window1Left = contentLeft();
}

void Window1::Resized() {
    m_state.prefs.Window1Width = contentWidth();
    m_state.prefs.Window1Height = contentHeight();
}

void Window1::closeEvent(QCloseEvent* event) {
    // The window has no close box; where the window manager closes it all the same, that is
    // Quit. The quit closes this window again once this close has returned.
    if (!m_closingForUse && !m_state.isQuitting()) {
        event->ignore();
        QTimer::singleShot(0, this, &Window1::MyQuit_Action);
        return;
    }
    if (!m_closeDone) {
        m_closeDone = true;
        const FileGuard::Result saved = Close();
        // On the way out, a choice not to save now calls the quit off, and topics that could
        // not be saved keep the window open once.
        bool stay = false;
        if (m_state.isQuitting() && saved == FileGuard::Result::Cancelled) {
            m_state.callOffQuit();
            stay = true;
        } else if (m_state.isQuitting() && saved == FileGuard::Result::Failed) {
            stay = m_state.stayOpenAfterFailedSave();
        }
        if (stay) {
            m_closeDone = false;
            event->ignore();
            return;
        }
    }
    acceptClose(event);
}

FileGuard::Result Window1::Close() {
    const FileGuard::Result saved = saveTopics();
    savePrefs(m_state);
    return saved;
}

void Window1::EnableMenuItems() {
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
    // While a find is active, the topics it shows.
    const std::optional<TextRows> shown = m_model->rowsShownByFind();
    PrintJob::run(true, [&](PageSurface& page, const QString& timeStamp) {
        TablePrintLayout::printTopics(page, shown ? *shown : m_model->rows(), timeStamp);
    });
}

bool Window1::_CheckforUpdateCheckNow_Action() {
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
    RowTransfer::exportRows(this, QStringLiteral("Export Topics"), QStringLiteral("Topics"),
                            {QStringLiteral("Topic"), QStringLiteral("Col 1"),
                             QStringLiteral("Col 2"), QStringLiteral("Col 3"),
                             QStringLiteral("Col 4"), QStringLiteral("Col 5")},
                            *m_model);
    return true;
}
