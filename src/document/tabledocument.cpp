#include "document/tabledocument.h"

#include "document/documentuser.h"
#include "document/tableloader.h"
#include "table/tablemodel.h"

#include <functional>
#include <optional>
#include <QFileInfo>
#include <QHashFunctions>
#include <QMetaObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <utility>

namespace {
// Enough for any user's afternoon; a sort step costs its rows' order at most, and steps that
// sorted the same way share one.
constexpr int kHistorySteps = 1000;

// Every step knows the document's rows, and marks itself while it changes them, so that a read
// of the file that a save point in it may cause does not empty the history under its feet.
class RowsStep : public QUndoCommand {
public:
    RowsStep(TableModel* model, int* running, const QString& text)
        : QUndoCommand(text), m_model(model), m_running(running) {}

    void redo() final {
        ++*m_running;
        change(true);
        --*m_running;
    }
    void undo() final {
        ++*m_running;
        change(false);
        --*m_running;
    }

protected:
    virtual void change(bool forward) = 0;
    TableModel* m_model;

private:
    int* m_running;
};

class AddStep : public RowsStep {
public:
    AddStep(TableModel* model, int* running, const QString& text, QStringList cells)
        : RowsStep(model, running, text), m_cells(std::move(cells)), m_at(model->totalRowCount()) {}

private:
    void change(bool forward) override {
        if (forward)
            m_model->insertRow(m_at, m_cells);
        else
            m_model->removeSourceRows(m_at, 1);
    }
    QStringList m_cells;
    int m_at;
};

class UpdateStep : public RowsStep {
public:
    UpdateStep(TableModel* model, int* running, const QString& text, int at, QStringList cells)
        : RowsStep(model, running, text), m_at(at), m_before(model->rows().row(at)),
          m_after(std::move(cells)) {}

private:
    void change(bool forward) override {
        m_model->setSourceRow(m_at, forward ? m_after : m_before);
    }
    int m_at;
    QStringList m_before;
    QStringList m_after;
};

class DeleteStep : public RowsStep {
public:
    DeleteStep(TableModel* model, int* running, const QString& text, int at)
        : RowsStep(model, running, text), m_at(at), m_cells(model->rows().row(at)) {}

private:
    void change(bool forward) override {
        if (forward)
            m_model->removeSourceRows(m_at, 1);
        else
            m_model->insertRow(m_at, m_cells);
    }
    int m_at;
    QStringList m_cells;
};

class MoveStep : public RowsStep {
public:
    MoveStep(TableModel* model, int* running, const QString& text, int from, int to)
        : RowsStep(model, running, text), m_from(from), m_to(to) {}

private:
    void change(bool forward) override {
        if (forward)
            m_model->moveSourceRow(m_from, m_to);
        else
            m_model->moveSourceRow(m_to, m_from);
    }
    int m_from;
    int m_to;
};

// The rows appended stay in the model; only while the step is undone are they kept here, as
// rows of their own.
class ImportStep : public RowsStep {
public:
    ImportStep(TableModel* model, int* running, const QString& text, TextRows rows)
        : RowsStep(model, running, text), m_first(model->totalRowCount()), m_rows(std::move(rows)) {
    }

private:
    void change(bool forward) override {
        if (!forward) {
            m_undone = m_model->takeSourceRowsFrom(m_first);
        } else if (m_undone) {
            m_model->appendRows(*m_undone);
            m_undone.reset();
        } else if (m_rows) {
            m_model->appendRows(std::move(*m_rows));
            m_rows.reset();
        }
    }
    int m_first;
    std::optional<TextRows> m_rows; // the rows to append the first time, not kept
    std::optional<TextRows> m_undone;
};

// A sort keeps the order it made, shared with every other step that moved the rows the same
// way; an order that changes nothing, or turns the rows round, needs none.
class SortStep : public RowsStep {
public:
    using Share = std::function<std::shared_ptr<const std::vector<quint32>>(std::vector<quint32>)>;
    SortStep(TableModel* model, int* running, const QString& text, int column, Qt::SortOrder order,
             Share share)
        : RowsStep(model, running, text), m_share(std::move(share)), m_column(column),
          m_sortOrder(order) {}

private:
    enum class Kind { NotYet, Same, Reversed, Order };

    void change(bool forward) override {
        if (m_kind == Kind::NotYet) {
            classify(m_model->sortRows(m_column, m_sortOrder));
            return;
        }
        switch (m_kind) {
        case Kind::NotYet:
        case Kind::Same:
            return;
        case Kind::Reversed:
            m_model->reverseRows();
            return;
        case Kind::Order:
            m_model->reorderRows(*m_order, forward ? TextRows::Direction::Forward
                                                   : TextRows::Direction::Inverse);
            return;
        }
    }

    void classify(std::vector<quint32> order) {
        const size_t n = order.size();
        bool same = true;
        bool reversed = true;
        for (size_t i = 0; i < n && (same || reversed); ++i) {
            same = same && order[i] == i;
            reversed = reversed && order[i] == n - 1 - i;
        }
        if (same)
            m_kind = Kind::Same;
        else if (reversed)
            m_kind = Kind::Reversed;
        else {
            m_kind = Kind::Order;
            m_order = m_share(std::move(order));
        }
    }

    Share m_share;
    int m_column;
    Qt::SortOrder m_sortOrder;
    Kind m_kind = Kind::NotYet;
    std::shared_ptr<const std::vector<quint32>> m_order;
};

// One row changed or deleted together with work on files beside the document's (see
// TableDocument::FileWork).
class FileStep : public RowsStep {
public:
    using Save = std::function<TableDocument::Result(QString*)>;
    // `after` empty: the row is deleted. `done` learns whether the first change happened.
    FileStep(TableModel* model, int* running, const QString& text, int at, QStringList after,
             TableDocument::FileWork work, Save save, bool* done)
        : RowsStep(model, running, text), m_at(at), m_before(model->rows().row(at)),
          m_after(std::move(after)), m_work(std::move(work)), m_save(std::move(save)),
          m_done(done) {}

private:
    void change(bool forward) override {
        // A step that cannot be done leaves the history; the stack deletes it.
        if (m_work.prepare && !m_work.prepare(forward)) {
            setObsolete(true);
            return;
        }
        setRows(forward);
        QString error;
        const TableDocument::Result saved = m_save(&error);
        if (m_work.finish && !m_work.finish(forward, saved, error)) {
            setRows(!forward);
            setObsolete(true);
            return;
        }
        if (m_done)
            *std::exchange(m_done, nullptr) = true;
    }

    void setRows(bool forward) {
        const bool deleting = m_after.isEmpty();
        if (!deleting)
            m_model->setSourceRow(m_at, forward ? m_after : m_before);
        else if (forward)
            m_model->removeSourceRows(m_at, 1);
        else
            m_model->insertRow(std::min(m_at, m_model->totalRowCount()), m_before);
    }

    int m_at;
    QStringList m_before;
    QStringList m_after;
    TableDocument::FileWork m_work;
    Save m_save;
    bool* m_done; // only while the step is first pushed
};
} // namespace

TableDocument::TableDocument(int columns, const QString& rowName, QObject* parent)
    : QObject(parent), m_model(new TableModel(columns, this)),
      m_keeper(new FileKeeper(m_model, nullptr, this)),
      m_loader(new TableLoader(
          columns,
          [this](TextRows&& rows) {
              // The first piece is taken in as it was read, so that its rows show without
              // waiting for room for the whole file. The next makes that room at once, so that
              // the text never moves again as it grows.
              const qint64 expected = m_loader->expectedBytes();
              if (!m_roomMade && m_bytesIn > 0 && m_model->totalRowCount() > 0 &&
                  expected > m_loader->bytesTaken()) {
                  m_model->reserveForFile(expected - m_bytesIn,
                                          double(m_model->totalRowCount()) / double(m_bytesIn));
                  m_roomMade = true;
              }
              m_bytesIn = m_loader->bytesTaken();
              m_model->appendPiece(std::move(rows));
          },
          [this](const FileIO::ReadResult& read) { loadEnded(read); }, this)),
      m_history(new QUndoStack(this)), m_rowName(rowName) {
    connect(m_loader, &TableLoader::progressed, this, &TableDocument::loadProgressed);
    m_history->setUndoLimit(kHistorySteps);
    m_keeper->setSaveSoon([this] { saveSoon(); });
    m_keeper->setFailureReport([this](const QString& path, const QString& error) {
        emit backgroundSaveFailed(path, error);
    });
    connect(m_keeper, &FileKeeper::backgroundSaveEnded, this, &TableDocument::backgroundSaveEnded);
    connect(m_keeper, &FileKeeper::folderChanged, this, &TableDocument::folderChanged);
    connect(m_keeper, &FileKeeper::readAgain, this, [this] {
        clearHistorySoon();
        emit readAgain();
    });
    // Heading clicks and drags in the list become steps of the history.
    m_model->setSortRequestHandler([this](int column, Qt::SortOrder order) {
        sortRows(column, order, m_headings.value(column));
    });
    m_model->setMoveRequestHandler([this](int from, int to) { moveRow(from, to); });
}

TableDocument::~TableDocument() {
    m_loader->stop();
    // The steps hold on to the rows' orders; they go before the registry of those orders.
    m_history->clear();
}

void TableDocument::setUser(DocumentUser* user) {
    m_keeper->setUser(user);
}

TableDocument::Read TableDocument::load(const QString& path, const QString& what, QString* error) {
    m_loader->stop();
    // The rows shown so far are on the disk before others take their place.
    m_keeper->finishBackgroundSave();
    m_history->clear();
    m_model->clear();
    m_path = path;
    m_what = what;
    m_unreadable = false;
    m_toldUnreadable = false;
    if (path.isEmpty()) {
        m_keeper->forget();
        return Read::Missing;
    }
    const QFileInfo file(path);
    if (!file.exists()) {
        m_keeper->seen(path, FileIO::ReadResult());
        return Read::Missing;
    }
    // Nothing is watched or saved until the whole file is in.
    m_keeper->forget();
    m_loadError.clear();
    m_starting = true;
    m_bytesIn = 0;
    m_roomMade = false;
    m_loader->start(path, file.size());
    m_starting = false;
    // The first rows are in; how far the rest has come is news from now on.
    if (isLoading())
        emit loadProgressed();
    if (m_unreadable) {
        if (error)
            *error = m_loadError;
        return Read::Unreadable;
    }
    return Read::Ok;
}

void TableDocument::loadEnded(const FileIO::ReadResult& read) {
    if (read.status == FileIO::ReadStatus::Failed) {
        // The rows read so far are not the file: none show, and the file is left as it is.
        m_model->clear();
        m_unreadable = true;
        m_loadError = read.error;
    }
    m_keeper->seen(m_path, read);
    if (m_unreadable && !m_starting)
        emit loadFailed(m_path, read.error);
}

bool TableDocument::isLoading() const {
    return m_loader->isLoading();
}

int TableDocument::loadPercent() const {
    return m_loader->percent();
}

void TableDocument::finishLoading() {
    if (!m_loader->isLoading())
        return;
    emit waitingForLoad(true);
    m_loader->finish();
    emit waitingForLoad(false);
}

void TableDocument::unload() {
    m_loader->stop();
    m_keeper->forget();
    m_history->clear();
    m_model->clear();
    m_path.clear();
    m_unreadable = false;
    m_toldUnreadable = false;
}

TableDocument::Result TableDocument::save(QString* error) {
    // While the file is read nothing can have changed (every change waits for the whole file),
    // and a part of the table is never written.
    if (m_path.isEmpty() || isLoading())
        return Result::Saved;
    if (m_unreadable) {
        // The rows began empty: while they still are, leaving the file as it is loses nothing.
        return m_model->totalRowCount() == 0 ? Result::Saved : Result::Unreadable;
    }
    return m_keeper->save(m_path, m_what, error);
}

TableDocument::Result TableDocument::mergeCopy(const QString& copyPath, QString* error) {
    if (m_path.isEmpty() || m_unreadable)
        return Result::Cancelled;
    return m_keeper->mergeCopy(m_path, m_what, copyPath, error);
}

void TableDocument::saveSoon() {
    if (m_path.isEmpty() || isLoading())
        return;
    if (m_unreadable) {
        if (m_model->totalRowCount() > 0 && !std::exchange(m_toldUnreadable, true))
            emit unreadableFileKept(m_path);
        return;
    }
    m_keeper->saveInBackground(m_path, m_what);
}

bool TableDocument::holdsUnsavedChange() const {
    return m_keeper->holdsUnsavedChange();
}

void TableDocument::clearHistorySoon() {
    // A step that caused the read (its save point chose the other program's version) is still
    // running inside the history: the history is emptied once it has returned.
    if (m_stepsRunning > 0)
        QMetaObject::invokeMethod(m_history, &QUndoStack::clear, Qt::QueuedConnection);
    else
        m_history->clear();
}

void TableDocument::addRow(const QStringList& cells) {
    finishLoading();
    m_history->push(new AddStep(m_model, &m_stepsRunning, tr("Add %1").arg(m_rowName), cells));
}

void TableDocument::updateRow(int sourceRow, const QStringList& cells) {
    finishLoading();
    if (sourceRow < 0 || sourceRow >= m_model->totalRowCount())
        return;
    m_history->push(
        new UpdateStep(m_model, &m_stepsRunning, tr("Update %1").arg(m_rowName), sourceRow, cells));
}

void TableDocument::deleteRow(int sourceRow) {
    finishLoading();
    if (sourceRow < 0 || sourceRow >= m_model->totalRowCount())
        return;
    m_history->push(
        new DeleteStep(m_model, &m_stepsRunning, tr("Delete %1").arg(m_rowName), sourceRow));
}

void TableDocument::moveRow(int from, int to) {
    finishLoading();
    const int rows = m_model->totalRowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to)
        return;
    m_history->push(new MoveStep(m_model, &m_stepsRunning, tr("Move %1").arg(m_rowName), from, to));
}

void TableDocument::sortRows(int column, Qt::SortOrder order, const QString& heading) {
    finishLoading();
    if (column < 0 || column >= m_model->columnCount())
        return;
    m_keeper->settleBase();
    m_history->push(
        new SortStep(m_model, &m_stepsRunning, tr("Sort by %1").arg(heading), column, order,
                     [this](std::vector<quint32> rows) { return shared(std::move(rows)); }));
}

void TableDocument::importRows(TextRows rows) {
    finishLoading();
    if (rows.rowCount() == 0)
        return;
    m_history->push(
        new ImportStep(m_model, &m_stepsRunning, tr("Import %1s").arg(m_rowName), std::move(rows)));
}

bool TableDocument::renameRow(int sourceRow, const QStringList& cells, const FileWork& work) {
    finishLoading();
    if (sourceRow < 0 || sourceRow >= m_model->totalRowCount() || cells.isEmpty())
        return false;
    return pushFileStep(tr("Rename %1").arg(m_rowName), sourceRow, cells, work);
}

bool TableDocument::deleteRowWithFiles(int sourceRow, const FileWork& work) {
    finishLoading();
    if (sourceRow < 0 || sourceRow >= m_model->totalRowCount())
        return false;
    return pushFileStep(tr("Delete %1").arg(m_rowName), sourceRow, {}, work);
}

bool TableDocument::pushFileStep(const QString& text, int sourceRow, const QStringList& cells,
                                 const FileWork& work) {
    bool done = false;
    m_history->push(new FileStep(
        m_model, &m_stepsRunning, text, sourceRow, cells, work,
        [this](QString* error) { return save(error); }, &done));
    return done;
}

std::shared_ptr<const std::vector<quint32>> TableDocument::shared(std::vector<quint32> order) {
    const size_t key = qHashBits(order.data(), order.size() * sizeof(quint32));
    for (auto it = m_orders.begin(); it != m_orders.end();) {
        if (it->expired())
            it = m_orders.erase(it);
        else
            ++it;
    }
    for (auto it = m_orders.constFind(key); it != m_orders.cend() && it.key() == key; ++it) {
        if (auto known = it->lock(); known && *known == order)
            return known;
    }
    auto made = std::make_shared<const std::vector<quint32>>(std::move(order));
    m_orders.insert(key, made);
    return made;
}

qsizetype TableDocument::rowOrdersKept() const {
    qsizetype live = 0;
    for (const auto& order : m_orders)
        live += order.expired() ? 0 : 1;
    return live;
}
