#include "document/tableloader.h"

#include "files/contenthash.h"
#include "files/filestamp.h"
#include "table/memorypolicy.h"

#include <algorithm>
#include <QAbstractEventDispatcher>
#include <QFile>
#include <QMetaObject>

namespace {
// Pieces read ahead of the window: enough to keep the reading thread busy, few enough that a
// stopped load has little to drop.
constexpr size_t kQueuedPieces = 4;
// How long pieces may gather before they are handed over, unless the queue is full first: each
// hand-over tells the list of its new rows and repaints it.
constexpr qint64 kGatherMs = 40;

TableLoader::TestKnobs s_knobs;

// Where the last line of `bytes` that ends in it ends (just after its LF or CR); -1 when none
// does.
qsizetype afterLastLineEnd(const QByteArray& bytes) {
    for (qsizetype at = bytes.size() - 1; at >= 0; --at) {
        if (bytes[at] == '\n' || bytes[at] == '\r')
            return at + 1;
    }
    return -1;
}
} // namespace

TableLoader::TableLoader(int columns, std::function<void(TextRows&&)> take,
                         std::function<void(const FileIO::ReadResult&)> ended, QObject* parent)
    : QObject(parent), m_columns(columns), m_take(std::move(take)), m_ended(std::move(ended)),
      m_takeLater(new QTimer(this)), m_readOnLater(new QTimer(this)) {
    m_takeLater->setSingleShot(true);
    connect(m_takeLater, &QTimer::timeout, this, &TableLoader::takePieces);
    m_readOnLater->setSingleShot(true);
    connect(m_readOnLater, &QTimer::timeout, this, &TableLoader::readOn);
}

TableLoader::~TableLoader() {
    stop();
}

void TableLoader::setTestKnobs(const TestKnobs& knobs) {
    s_knobs = knobs;
}

void TableLoader::start(const QString& path, qint64 expectedBytes) {
    stop();
    m_loading = true;
    m_expected = expectedBytes;
    m_taken = 0;
    m_thread = std::thread([this, path, knobs = s_knobs] { read(path, knobs); });
    takeOne(true);
    m_sinceTaken.start();
    // A file of no more than one piece is read whole before start() returns, as it always was:
    // its last line may still have been on its way.
    if (m_loading && expectedBytes <= s_knobs.firstPieceBytes)
        finish();
    if (!m_loading)
        return;
    // The rest is read once the window has shown the first rows: the event loop has painted
    // them by the time it waits for more to do. On two cores a reading thread that starts at
    // once takes the processor from that paint, and from the display server.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread()))
        m_idleWatch =
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TableLoader::readOn);
    m_readOnLater->start(s_knobs.firstPaintWaitMs);
}

void TableLoader::readOn() {
    disconnect(m_idleWatch);
    m_readOnLater->stop();
    {
        const std::lock_guard lock(m_mutex);
        m_readOn = true;
    }
    m_changed.notify_all();
}

int TableLoader::percent() const {
    if (!m_loading)
        return 100;
    if (m_expected <= 0)
        return 0;
    return int(std::clamp<qint64>(m_taken * 100 / m_expected, 0, 99));
}

void TableLoader::finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_wanted = true;
    }
    m_changed.notify_all();
    while (m_loading)
        takeOne(true);
}

void TableLoader::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_takeLater->stop();
    disconnect(m_idleWatch);
    m_readOnLater->stop();
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_stopping = false;
    m_wanted = false;
    m_readOn = false;
    m_loading = false;
}

void TableLoader::takePieces() {
    m_takeQueued = false;
    if (!m_loading)
        return;
    // The pieces read since the last hand-over go to the window together, once they have
    // gathered for a while or fill the queue, so that the list is told and repainted a few
    // times a second rather than for every piece; the window answers the user in between.
    size_t queued = 0;
    bool last = false; // the end of the file is there: nothing more to wait for
    {
        const std::lock_guard lock(m_mutex);
        queued = m_queue.size();
        last = queued > 0 && m_queue.back().last;
    }
    if (queued == 0)
        return;
    const qint64 waited = m_sinceTaken.elapsed();
    if (!last && queued < kQueuedPieces && waited < kGatherMs) {
        if (!m_takeLater->isActive())
            m_takeLater->start(int(kGatherMs - waited));
        return;
    }
    m_takeLater->stop();
    for (; queued > 0 && m_loading; --queued)
        takeOne(false);
    m_sinceTaken.start();
    if (m_loading)
        emit progressed();
}

bool TableLoader::takeOne(bool wait) {
    Piece piece;
    {
        std::unique_lock lock(m_mutex);
        if (wait)
            m_changed.wait(lock, [this] { return !m_queue.empty(); });
        if (m_queue.empty())
            return false;
        piece = std::move(m_queue.front());
        m_queue.pop_front();
    }
    m_changed.notify_all();
    m_taken = piece.bytesRead;
    if (piece.rows)
        m_take(std::move(*piece.rows));
    if (piece.last) {
        m_thread.join();
        m_loading = false;
        m_ended(piece.end);
        emit progressed();
    }
    return true;
}

bool TableLoader::push(Piece piece) {
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopping || m_queue.size() < kQueuedPieces; });
        if (m_stopping)
            return false;
        m_queue.push_back(std::move(piece));
    }
    m_changed.notify_all();
    if (!m_takeQueued.exchange(true))
        QMetaObject::invokeMethod(this, &TableLoader::takePieces, Qt::QueuedConnection);
    return true;
}

void TableLoader::holdAfterFirstPiece(bool untilWanted) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(
        lock, [this, untilWanted] { return m_stopping || m_wanted || (m_readOn && !untilWanted); });
}

void TableLoader::read(const QString& path, TestKnobs knobs) {
    Piece failed;
    failed.last = true;
    failed.end.status = FileIO::ReadStatus::Failed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failed.end.error = file.errorString();
        push(std::move(failed));
        return;
    }
    // A file that changes while it is read cannot be trusted to be what was read.
    const FileStamp before = FileStamp::of(file);
    ContentHash hash;
    QByteArray carry; // the start of a line that goes on in the next piece
    qint64 done = 0;
    bool first = true;
    for (;;) {
        const qint64 want = first ? knobs.firstPieceBytes : knobs.pieceBytes;
        QByteArray bytes = std::exchange(carry, QByteArray());
        const qsizetype kept = bytes.size();
        bytes.resize(kept + want);
        MemoryPolicy::preferLargePages(bytes.constData(), bytes.size());
        qint64 got = file.read(bytes.data() + kept, want);
        if (knobs.failAfterBytes >= 0 && done + got > knobs.failAfterBytes)
            got = -1;
        if (got < 0) {
            failed.end.error = knobs.failAfterBytes >= 0 ? QStringLiteral("Input/output error")
                                                         : file.errorString();
            push(std::move(failed));
            return;
        }
        bytes.truncate(kept + got);
        hash.add(QByteArrayView(bytes.constData() + kept, got));
        done += got;
        const bool atEnd = got == 0;
        if (!atEnd) {
            // A piece ends with a line: the next one starts with the next line.
            const qsizetype cut = afterLastLineEnd(bytes);
            if (cut < 0) {
                carry = std::move(bytes);
                continue;
            }
            carry = bytes.sliced(cut);
            bytes.truncate(cut);
        }
        Piece piece;
        piece.bytesRead = done - carry.size();
        if (!bytes.isEmpty()) {
            TextRows rows(m_columns);
            if (first)
                rows.loadFileBytes(std::move(bytes));
            else
                rows.loadFilePiece(std::move(bytes));
            piece.rows = std::move(rows);
        }
        if (atEnd) {
            piece.last = true;
            piece.end.status = FileIO::ReadStatus::Ok;
            FileStamp stamp = FileStamp::of(file);
            if (!stamp.sameStat(before))
                stamp.unsettle();
            stamp.setHash(hash.result());
            piece.end.stamp = stamp;
        }
        if (!push(std::move(piece)) || atEnd)
            return;
        if (std::exchange(first, false))
            holdAfterFirstPiece(knobs.holdAfterFirstPiece);
    }
}
