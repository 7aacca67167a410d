/*
 * Builds the window that edits one topic's rows. It shows five columns headed by the topic's
 * column names from the shared state, one field per column, and buttons that add, update or delete
 * the selected row or go back to the topics list, with menu items to print, export and import. The
 * rows live in the document and model that ListWindow provides, and each edit goes through
 * document() before the selection and fields are emptied. Open() places the window, sets the
 * headings and calls LoadNotara(), which finishes any background save before it reads the topic's
 * rows file. Going back by Topics or closing saves first, and the results of mayLeaveAfter and
 * staysOpenAfter decide whether the window may go.
 */
#include "topic_rows/window2.h"

#include "files/datafolder.h"
#include "files/fileio.h"
#include "help/help.h"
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
#include "widgets/limitedtextarea.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "widgets/saveprefs.h"

#include <optional>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {
// Every topic has five columns, and the same count goes to ListWindow and to the import.
constexpr int kRowColumns = 5;
constexpr int kFieldLimit = 30;
constexpr int kAreaLimit = 80;

// Takes the font by value and returns the changed copy, so a widget's font changes only when the
// result is set back. Every editing field, the text area included, is bold at 12 points.
QFont fieldFont(QFont font) {
    font.setBold(true);
    font.setPointSize(12);
    return font;
}

QLineEdit* makeField() {
    QLineEdit* field = Controls::field(kFieldLimit);
    field->setFont(fieldFont(field->font()));
    return field;
}
} // namespace

// m_model can be taken from model() in the initializer because the ListWindow base is fully built
// before any member is initialized.
Window2::Window2(SharedState& state)
    : ListWindow(state, kRowColumns, tr("Row"), WindowSizes::specificTopicDesign(),
                 WindowSizes::specificTopicMinimum(), WindowSizes::specificTopicMaximum(), true),
      m_model(model()) {
    setObjectName(QStringLiteral("Window2"));

    // Each menu item is found by its name and runs the lambda given here. The list window's shared
    // handlers join these four before the menu bar is built.
    MenuBars::Handlers handlers{
        {QStringLiteral("FilePrintInformation"), [this] { return _FilePrintInformation_Action(); }},
        {QStringLiteral("HelpShowHelp"), [this] { return _HelpShowHelp_Action(); }},
        {QStringLiteral("FileExportRows"), [this] { return _FileExportRows_Action(); }},
        {QStringLiteral("FileImportRows"), [this] { return _FileImportRows_Action(); }},
    };
    handlers.insert(listMenuHandlers());
    installMenuBar(MenuBars::build(MenuBars::MenuBar3(), this, handlers));

    using A = Anchor;
    // Only the list is anchored to all edges, so it takes up any change of the window's size,
    // while the labels above it stay top-left and the fields and buttons below stay bottom-left.
    LB1 = addControl(new ListBox(m_model), "LB1", {20, 28, 950, 98}, A::AllEdges);
    Label1 = addControl(Controls::label(tr("Col 1")), "Label1", {20, 8, 189, 20}, A::TopLeft);
    Label2 = addControl(Controls::label(tr("Col 2")), "Label2", {211, 8, 189, 20}, A::TopLeft);
    Label3 = addControl(Controls::label(tr("Col 3")), "Label3", {401, 8, 189, 20}, A::TopLeft);
    Label4 = addControl(Controls::label(tr("Col 4")), "Label4", {591, 8, 189, 20}, A::TopLeft);
    TextField1 = addControl(makeField(), "TextField1", {18, 158, 188, 22}, A::BottomLeft);
    TextField2 = addControl(makeField(), "TextField2", {210, 158, 188, 22}, A::BottomLeft);
    TextField3 = addControl(new LimitedTextArea(kAreaLimit), "TextField3", {402, 158, 188, 66},
                            A::BottomLeft);
    TextField3->setFont(fieldFont(TextField3->font()));
    TextField4 = addControl(makeField(), "TextField4", {594, 158, 188, 22}, A::BottomLeft);
    Label5 = addControl(Controls::label(tr("Col 1")), "Label5", {18, 138, 188, 20}, A::BottomLeft);
    Label6 = addControl(Controls::label(tr("Col 2")), "Label6", {211, 138, 187, 20}, A::BottomLeft);
    Label7 = addControl(Controls::label(tr("Col 3")), "Label7", {402, 138, 188, 20}, A::BottomLeft);
    Label8 = addControl(Controls::label(tr("Col 4")), "Label8", {593, 138, 187, 20}, A::BottomLeft);
    AddRow =
        addControl(Controls::button(tr("Add Row")), "AddRow", {18, 202, 100, 20}, A::BottomLeft);
    MyUpdate =
        addControl(Controls::button(tr("Update")), "MyUpdate", {138, 202, 100, 20}, A::BottomLeft);
    MyDelete =
        addControl(Controls::button(tr("Delete")), "MyDelete", {258, 202, 100, 20}, A::BottomLeft);
    // It lies at a negative x, left of the content, where it cannot be seen. An update moves the
    // focus here rather than to a field.
    FocusHere = addFocusHere({-59, 40, 25, 22});
    ShowTopics = addControl(Controls::button(tr("Topics")), "ShowTopics", {872, 202, 100, 20},
                            A::BottomLeft);
    // Like every heading label, this one gets the topic's column name from showTopicHeadings,
    // which Open calls.
    Label9 = addControl(Controls::label(tr("Col 4")), "Label9", {778, 8, 189, 20}, A::TopLeft);
    Label10 =
        addControl(Controls::label(tr("Col 5")), "Label10", {780, 138, 187, 20}, A::BottomLeft);
    TextField5 = addControl(makeField(), "TextField5", {785, 158, 188, 22}, A::BottomLeft);

    // Linking each pair of neighbours once chains the whole order: the list, the five fields in
    // column order, the three edit buttons, the hidden FocusHere and then Topics.
    const QList<QWidget*> order{LB1,    TextField1, TextField2, TextField3, TextField4, TextField5,
                                AddRow, MyUpdate,   MyDelete,   FocusHere,  ShowTopics};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    describeForScreenReaders();

    connect(LB1, &ListBox::changed, this, &Window2::LB1_Change);
    connect(AddRow, &QPushButton::clicked, this, &Window2::AddRow_Action);
    connect(MyUpdate, &QPushButton::clicked, this, &Window2::MyUpdate_Action);
    connect(MyDelete, &QPushButton::clicked, this, &Window2::MyDelete_Action);
    connect(ShowTopics, &QPushButton::clicked, this, &Window2::ShowTopics_Action);
    setUpList(LB1);
    connect(LB1, &ListBox::deletePressed, this, &Window2::deleteSelectedRow);

    // Saved with the preferences while the window exists. A window that was never on screen has
    // not been where it was placed: the place it was given to fit this run's screen (moved up or
    // left to fit a smaller one) is not the user's, and the saved one stays for the next run.
    m_state.liveSpecificTopicPlacement = [this] {
        QRect place = contentGeometry();
        // moveTo keeps the window's current size and puts back only the saved position.
        if (!hasBeenShown())
            place.moveTo(m_state.prefs.Window2Left, m_state.prefs.Window2Top);
        return place;
    };
}

// The placement callback captures this window, so it is cleared before the window is destroyed.
Window2::~Window2() {
    m_state.liveSpecificTopicPlacement = nullptr;
}

// Values come in column order 1 to 5, with the text area as the third. Each text goes through
// storedText before it reaches the document.
QStringList Window2::fieldValues() const {
    return {storedText(TextField1->text()), storedText(TextField2->text()),
            storedText(TextField3->text()), storedText(TextField4->text()),
            storedText(TextField5->text())};
}

// value() gives an empty string past the end of the list, so setFieldValues({}) empties all five
// fields and a short list empties the rest.
void Window2::setFieldValues(const QStringList& values) {
    TextField1->setText(values.value(0));
    TextField2->setText(values.value(1));
    TextField3->setText(values.value(2));
    TextField4->setText(values.value(3));
    TextField5->setText(values.value(4));
}

void Window2::Open() {
    // A saved position of 0,0 counts as none yet, so both coordinates take the first-run position
    // before the window is placed from them.
    if (m_state.prefs.Window2Top == 0 && m_state.prefs.Window2Left == 0) {
        m_state.prefs.Window2Top = WindowSizes::kSpecificTopicFirstTopLeft;
        m_state.prefs.Window2Left = WindowSizes::kSpecificTopicFirstTopLeft;
    }
    placeFromSaved(m_state.prefs.Window2Top, m_state.prefs.Window2Left, m_state.prefs.Window2Width,
                   m_state.prefs.Window2Height, 20, QPoint(150, 150));
    showTopicHeadings();
    LoadNotara();
}

// What each control does, for screen readers; the names of the list and the fields follow the
// topic (showTopicHeadings).
void Window2::describeForScreenReaders() {
    LB1->setAccessibleDescription(tr("The rows of the topic. Choose one to change or delete it."));
    for (QWidget* field :
         QList<QWidget*>{TextField1, TextField2, TextField3, TextField4, TextField5})
        field->setAccessibleDescription(tr("A value of the row to add or change"));
    AddRow->setAccessibleDescription(tr("Adds the row typed in the fields"));
    MyUpdate->setAccessibleDescription(tr("Changes the chosen row to the one in the fields"));
    MyDelete->setAccessibleDescription(tr("Deletes the chosen row"));
    ShowTopics->setAccessibleDescription(tr("Saves the rows and goes back to the list of topics"));
}

void Window2::showTopicHeadings() {
    setWindowTitle(m_state.topic.MyTopic);
    // Each pair refers to the topic's own string, which stays alive for this call. The name goes
    // both to the heading above the list and to the label above the field.
    const QList<std::pair<const QString&, QList<QLabel*>>> columns{
        {m_state.topic.CH1, {Label1, Label5}},
        {m_state.topic.CH2, {Label2, Label6}},
        {m_state.topic.CH3, {Label3, Label7}},
        {m_state.topic.CH4, {Label4, Label8}},
        {m_state.topic.CH5, {Label9, Label10}}};
    for (const auto& [name, labels] : columns) {
        for (QLabel* label : labels)
            label->setText(name);
    }
    // A screen reader names the list by the window and each field by its column's heading.
    LB1->setAccessibleName(tr("Rows of %1").arg(m_state.topic.MyTopic));
    const QList<QWidget*> fields{TextField1, TextField2, TextField3, TextField4, TextField5};
    const QStringList headings = m_state.topic.headings();
    for (qsizetype column = 0; column < fields.size(); ++column) {
        // An empty heading falls back to its number: column index 2 with no name is announced as
        // Col 3.
        const QString heading = headings.value(column);
        fields[column]->setAccessibleName(heading.isEmpty() ? tr("Col %1").arg(column + 1)
                                                            : heading);
    }
}

bool Window2::LoadNotara() {
    // The rows of the topic shown so far are on the disk before others take their place.
    document()->finishBackgroundSave();
    // Another topic, or this one afresh: no find, and nothing of the old rows to undo.
    endFind();
    document()->setHeadings(m_state.topic.headings());
    const TableDocument::Read read = readList(DataFolder::rowsFilePath(m_state.topic.MyTopic),
                                              tr("the rows of %1").arg(m_state.topic.MyTopic));
    // The fields are emptied after every read, so nothing typed for the previous topic stays in
    // them.
    setFieldValues({});
    update();
    // Only Unreadable makes this false; every other Read value counts as loaded.
    return read != TableDocument::Read::Unreadable;
}

bool Window2::SaveNotara() {
    const TableDocument::Result result = saveList();
    return result == TableDocument::Result::Saved || result == TableDocument::Result::UsedOther;
}

QString Window2::readFailedText(const QString& path, const QString& error) const {
    return tr("The rows of %1 could not be read from \"%2\": %3.  "
              "The file will be left as it is.")
        .arg(m_state.topic.MyTopic, path, error);
}

QString Window2::notSavedText(const QString& path) const {
    return tr("The rows of %1 were not saved, so that \"%2\", which could not be "
              "read, is left as it is.")
        .arg(m_state.topic.MyTopic, path);
}

QString Window2::saveFailedText(const QString& path, const QString& error) const {
    return tr("The rows of %1 could not be saved to \"%2\": %3.")
        .arg(m_state.topic.MyTopic, path, error);
}

QString Window2::nextTryHint() const {
    // m_closing and m_leaving are true only while Close or ShowTopics_Action is inside saveList,
    // so the hint matches the way out that asked for the save. Otherwise there is no hint.
    if (m_closing && m_state.failedSaveHoldsTheProgram())
        return tr("  Quit again to leave without saving.");
    if (m_leaving && !leavingAfterFailedSave())
        return tr("  Press Topics again to leave without saving the rows.");
    return {};
}

void Window2::LB1_Change() {
    // A row of -1, meaning nothing is selected, empties the fields. Otherwise the fields show the
    // selected row's cells as the model gives them.
    const int row = LB1->selectedRow();
    setFieldValues(row >= 0 ? m_model->row(row) : QStringList());
}

void Window2::AddRow_Action() {
    // Here, as in every other edit, print and export of this window, waitForWholeList runs before
    // the model is read or changed.
    waitForWholeList();
    // Only the first column is required, and it is checked as typed, before storedText.
    if (TextField1->text().isEmpty()) {
        UserAnswers::current().message(this, tr("The Row must have a name!"));
        setFieldValues({});
        TextField1->setFocus();
        return;
    }
    document()->addRow(fieldValues());
    LB1->clearRowSelection();
    setFieldValues({});
    TextField1->setFocus();
}

void Window2::MyUpdate_Action() {
    waitForWholeList();
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    // The update needs both a selected row and a non-empty first field, and one message covers the
    // lack of either.
    if (TextField1->text().isEmpty() || row < 0) {
        user.message(this, tr("First, click on a row to update!"));
        return;
    }
    // Cancel leaves the row selected and the fields as typed, to be changed or tried again.
    if (!user.confirm(this, tr("Are you sure that you want to make this change?")))
        return;
    // sourceRow turns the list's row into the document's row; the two differ while a find shows
    // only some rows.
    document()->updateRow(m_model->sourceRow(row), fieldValues());
    LB1->clearRowSelection();
    setFieldValues({});
    // The focus goes to the hidden FocusHere, so no field is left in edit after the change.
    FocusHere->setFocus();
}

void Window2::MyDelete_Action() {
    // Holding Shift while pressing Delete skips the question.
    deleteSelectedRow(UserAnswers::current().shiftDown());
}

void Window2::deleteSelectedRow(bool withoutQuestion) {
    waitForWholeList();
    UserAnswers& user = UserAnswers::current();
    const int row = LB1->selectedRow();
    if (TextField1->text().isEmpty() || row < 0) {
        user.message(this, tr("First, click on a row to delete!"));
        return;
    }
    // Cancel leaves the row selected and the fields as they were.
    if (!withoutQuestion &&
        !user.confirm(this, tr("Are you sure that you want to delete this row?")))
        return;
    // The scroll position is read before the delete and put back after it, so the list stays at
    // the same place once the row is gone.
    const int scroll = LB1->scrollPosition();
    document()->deleteRow(m_model->sourceRow(row));
    LB1->clearRowSelection();
    setFieldValues({});
    LB1->setScrollPosition(scroll);
}

void Window2::ShowTopics_Action() {
    // m_leaving is true only for this save, so nextTryHint can offer to press Topics again if the
    // save fails.
    m_leaving = true;
    const TableDocument::Result saved = saveList();
    m_leaving = false;
    // Not saved now by choice, or once when it failed: the topic stays open.
    if (!mayLeaveAfter(saved))
        return;
    // The find ends and the topic and document are emptied before the Topics window is shown. This
    // window is only hidden, not closed, so closeEvent, which would quit, does not run.
    endFind();
    m_state.topic.clearTopic();
    document()->unload();
    m_state.showTopics();
    setVisible(false);
}

void Window2::closeEvent(QCloseEvent* event) {
    // m_closeDone lets Close run once for a close that succeeds, so a later close event is
    // accepted without a second save. When Close fails the flag is reset, so the next attempt
    // saves again.
    if (!m_closeDone) {
        m_closeDone = true;
        // Rows that could not be saved keep the window open once, so nothing is lost unasked.
        if (!Close()) {
            m_closeDone = false;
            event->ignore();
            return;
        }
    }
    acceptClose(event);
}

bool Window2::Close() {
    m_closing = true;
    const TableDocument::Result saved = saveList();
    m_closing = false;
    // Preferences are saved even when the rows were not.
    savePrefs(m_state);
    // Rows that could not be saved keep the window open once, so nothing is lost unasked.
    if (staysOpenAfter(saved))
        return false;
    m_state.requestQuit(0);
    return true;
}

bool Window2::_FilePrintInformation_Action() {
    PrintSpecificTopicInformation();
    return true;
}

void Window2::PrintSpecificTopicInformation() {
    waitForWholeList();
    // Label9 carries the fifth column's heading, so these five labels give the headings in column
    // order.
    const QStringList headings{Label1->text(), Label2->text(), Label3->text(), Label4->text(),
                               Label9->text()};
    // While a find is active, the rows it shows.
    const std::optional<TextRows> shown = m_model->rowsShownByFind();
    // shown holds a copy of the rows a find shows, or nothing. The lambda captures it by reference
    // and falls back to all of the model's rows.
    PrintJob::run(true, [&](PageSurface& page, const QString& timeStamp) {
        TablePrintLayout::printTopicRows(page, shown ? *shown : m_model->rows(),
                                         m_state.topic.MyTopic, headings, m_state.topic.CH3,
                                         timeStamp);
    });
}

bool Window2::_HelpShowHelp_Action() {
    Help::showBelow(this, m_state.prefs.Window2Top, m_state.prefs.Window2Left);
    return true;
}

bool Window2::_FileExportRows_Action() {
    waitForWholeList();
    RowTransfer::exportRows(this, tr("Export Rows"), m_state.topic.MyTopic,
                            {m_state.topic.CH1, m_state.topic.CH2, m_state.topic.CH3,
                             m_state.topic.CH4, m_state.topic.CH5},
                            *m_model);
    return true;
}

bool Window2::_FileImportRows_Action() {
    waitForWholeList();
    // The count is read before the import. importRows appends after the last row, so this is where
    // the list scrolls to show the first imported row.
    const int firstNew = m_model->rowCount();
    std::optional<TextRows> rows =
        RowTransfer::chooseRowsToImport(this, kRowColumns, m_state.topic.headings());
    // A cancelled choice, or a file with no rows, leaves the list untouched.
    if (!rows || rows->rowCount() == 0)
        return true;
    // Appended after all rows: one step that Undo takes back.
    document()->importRows(std::move(*rows));
    LB1->clearRowSelection();
    setFieldValues({});
    LB1->scrollTo(m_model->index(firstNew, 0), QAbstractItemView::PositionAtTop);
    return true;
}
