#pragma once

#include "files/fileio.h"
#include "table/textrows.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <thread>

// Reads a rows file piece by piece on a thread of its own, so that a window shows the first
// rows of even a huge file at once and stays answering while the rest comes in. The thread
// reads, checks and splits each piece into rows (as TextRows::loadFileBytes() does for a whole
// file); the pieces are handed over on the thread the loader lives on, in the file's order,
// from its event loop or all at once by finish().
//
// Nothing here writes: stop() drops what is not handed over yet, and the file is left as it is.
class TableLoader : public QObject {
    Q_OBJECT
public:
    // `columns` cells a row; `take` gets each piece's rows, `ended` the outcome once the last
    // piece is handed over (Ok with the file's stamp and the hash of its bytes, no bytes), or once
    // the file could not be read (Failed, with why; the pieces taken so far are not the file).
    TableLoader(int columns, std::function<void(TextRows&&)> take,
                std::function<void(const FileIO::ReadResult&)> ended, QObject* parent = nullptr);
    ~TableLoader() override;

    // Starts reading `path` and returns once the first piece is handed over; a file of no more
    // than one piece is then read whole (ended() has run). The reading thread then waits until
    // the event loop of the loader's thread has nothing left to do (the window has painted the
    // first rows), or kFirstPaintWaitMs at most, so that it does not slow that first paint.
    void start(const QString& path, qint64 expectedBytes);
    bool isLoading() const { return m_loading; }
    // How much of the file has been handed over, 0 to 100; its bytes up to the end of the
    // last piece handed over, and its size when the load started.
    int percent() const;
    qint64 bytesTaken() const { return m_taken; }
    qint64 expectedBytes() const { return m_expected; }
    // Waits for the rest of the file and hands it over now.
    void finish();
    // Stops reading; the pieces not handed over yet are dropped and ended() does not run.
    void stop();

    // The size of the first piece, which is read before start() returns, and of the others.
    static constexpr qint64 kFirstPieceBytes = 64 * 1024;
    static constexpr qint64 kPieceBytes = 4 * 1024 * 1024;
    // The longest the reading thread waits after the first piece, when the event loop keeps
    // busy or does not turn.
    static constexpr int kFirstPaintWaitMs = 50;

    // For the tests: pieces of other sizes; the reading thread holding after the first piece
    // until somebody waits for the end or stops it, so that an action lands in the middle of a
    // load; a read that fails once this many bytes are read (-1: none); and another longest
    // wait after the first piece.
    struct TestKnobs {
        qint64 firstPieceBytes = kFirstPieceBytes;
        qint64 pieceBytes = kPieceBytes;
        bool holdAfterFirstPiece = false;
        qint64 failAfterBytes = -1;
        int firstPaintWaitMs = kFirstPaintWaitMs;
    };
    static void setTestKnobs(const TestKnobs& knobs);

signals:
    // More of the file has been handed over (see percent()).
    void progressed();

private:
    struct Piece {
        std::optional<TextRows> rows;
        qint64 bytesRead = 0; // of the file, up to the end of this piece
        bool last = false;
        FileIO::ReadResult end; // with `last`
    };

    void read(const QString& path, TestKnobs knobs);
    // Puts a piece in the queue, waiting while the queue is full; false once stopped.
    bool push(Piece piece);
    // After the first piece: waits until readOn(), somebody waits for the end, or a stop; with
    // `untilWanted`, only for the last two.
    void holdAfterFirstPiece(bool untilWanted);
    // Lets the reading thread go on after the first piece.
    void readOn();
    // Hands over the next piece, waiting for it when `wait`; false when none was there.
    bool takeOne(bool wait);
    void takePieces();

    int m_columns;
    std::function<void(TextRows&&)> m_take;
    std::function<void(const FileIO::ReadResult&)> m_ended;
    std::thread m_thread;
    bool m_loading = false;
    qint64 m_expected = 0;
    qint64 m_taken = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_queue;
    bool m_stopping = false;
    bool m_wanted = false; // somebody waits for the end
    bool m_readOn = false; // the first rows are painted: read the rest
    std::atomic<bool> m_takeQueued{false};
    // Pieces are handed over a few at a time: each hand-over repaints the list.
    QElapsedTimer m_sinceTaken;
    QTimer* m_takeLater;
    QMetaObject::Connection m_idleWatch;
    QTimer* m_readOnLater;
};
