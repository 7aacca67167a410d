// Opening a list progressively: the first rows show at once, the rest comes in behind them, and
// whatever the user does meanwhile works on the whole table or leaves the file as it is. The
// reading is held after its first piece, so that each action really lands in the middle of it.
#include "app/app.h"
#include "document/tabledocument.h"
#include "document/tableloader.h"
#include "files/datafolder.h"
#include "files/filestamp.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"
#include "windows/windows.h"

#include <memory>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace WindowDriver;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
const QByteArray kBooks = "Emma\tAusten\tMurray\t1815\tA1\t\n";
constexpr int kRows = 3000;

// Rows as the program writes them, in an order no column sorts them in.
QByteArray doctorRows() {
    QByteArray bytes;
    for (int row = 0; row < kRows; ++row) {
        const int mixed = (row * 7919) % kRows;
        bytes += QStringLiteral("Doctor %1\t555 %2\tStreet %3\t%4\tSpeciality %5\t\n")
                     .arg(mixed)
                     .arg(kRows - row)
                     .arg(row % 97)
                     .arg(row % 3 == 0 ? QStringLiteral("Berlin") : QStringLiteral("Paris"))
                     .arg(row % 11)
                     .toUtf8();
    }
    return bytes;
}

TextRows rowsOf(const QByteArray& bytes) {
    TextRows rows(5);
    rows.loadFileBytes(bytes);
    return rows;
}

enum class Expect { Unchanged, SortedByTelephone, Added, SecondDeleted, Imported };
} // namespace

class TestLoading : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    QByteArray m_doctors;

    // Small pieces, and the reading held after the first one until somebody waits for the rest.
    static void heldLoading(bool hold = true, qint64 failAfter = -1) {
        TableLoader::TestKnobs knobs;
        knobs.firstPieceBytes = 8 * 1024;
        knobs.pieceBytes = 16 * 1024;
        knobs.holdAfterFirstPiece = hold;
        knobs.failAfterBytes = failAfter;
        TableLoader::setTestKnobs(knobs);
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_doctors = doctorRows();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        m_session->data.writeFile("Doctors.txt", m_doctors);
        m_session->data.writeFile("Books.txt", kBooks);
        Windows::state().loadPrefs();
    }

    void cleanup() {
        m_session.reset();
        TableLoader::setTestKnobs({});
    }

    void actionDuringTheLoad_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Expect>("expect");
        QTest::newRow("find") << "find" << Expect::Unchanged;
        QTest::newRow("sort") << "sort" << Expect::SortedByTelephone;
        QTest::newRow("add") << "add" << Expect::Added;
        QTest::newRow("delete") << "delete" << Expect::SecondDeleted;
        QTest::newRow("import") << "import" << Expect::Imported;
        QTest::newRow("close") << "close" << Expect::Unchanged;
        QTest::newRow("quit") << "quit" << Expect::Unchanged;
        QTest::newRow("another topic") << "another topic" << Expect::Unchanged;
    }

    // Whatever the user does while the rows come in, the file afterwards is what they did to
    // the whole table, never to the part read so far.
    void actionDuringTheLoad() {
        QFETCH(QString, action);
        QFETCH(Expect, expect);
        const QString path = m_session->data.filePath("Doctors.txt");
        const FileStamp before = FileStamp::of(path);
        heldLoading();
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        QVERIFY(w->document()->isLoading());
        QVERIFY(w->model()->totalRowCount() > 20);
        QVERIFY(w->model()->totalRowCount() < kRows);
        QCOMPARE(w->model()->row(0), rowsOf(m_doctors).row(0));

        ScriptedPlatform& user = m_session->user;
        user.clear();
        TextRows expected = rowsOf(m_doctors);
        if (action == u"find") {
            w->showFind();
            typeInto(w->findBar()->field(), QStringLiteral("berlin"));
            QTRY_VERIFY(!w->model()->isSearching());
            QCOMPARE(w->model()->rowCount(), (kRows + 2) / 3);
            QCOMPARE(w->findBar()->count()->text(),
                     QStringLiteral("%1 of %2 rows")
                         .arg(QLocale().toString(1000), QLocale().toString(kRows)));
        } else if (action == u"sort") {
            QHeaderView* heading = w->LB1->horizontalHeader();
            QTest::mouseClick(
                heading->viewport(), Qt::LeftButton, {},
                QPoint(heading->sectionViewportPosition(1) + 5, heading->height() / 2));
            expected.sortByColumn(1, Qt::AscendingOrder);
        } else if (action == u"add") {
            typeInto(w->TextField1, QStringLiteral("Zed"));
            click(w->AddRow);
            expected.appendRow({QStringLiteral("Zed")});
        } else if (action == u"delete") {
            clickRow(w->LB1, 1);
            user.shift = true; // no question
            click(w->MyDelete);
            expected.removeRow(1);
        } else if (action == u"import") {
            const QString csv = m_session->data.configPath() + QStringLiteral("/in.csv");
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Quinn,1,2,3,4\nRoe,5,6,7,8\n");
            file.close();
            user.fileAnswers << csv;
            user.headingAnswer = 0;
            chooseItem(w, "FileImportRows");
            expected.appendRow({"Quinn", "1", "2", "3", "4"});
            expected.appendRow({"Roe", "5", "6", "7", "8"});
        } else if (action == u"close") {
            w->close();
            QVERIFY(App::isQuitting());
        } else if (action == u"quit") {
            App::quitProgram(0);
            QVERIFY(App::isQuitting());
        } else if (action == u"another topic") {
            click(w->ShowTopics);
            QVERIFY(!w->document()->isLoading());
            Window2* books = ProgramSession::openTopic(1);
            QVERIFY(books);
            QCOMPARE(books->model()->totalRowCount(), 1);
        }
        QVERIFY2(user.messages().isEmpty(), qPrintable(user.messages().join(u'|')));

        if (expect == Expect::Unchanged) {
            // Not even written again: the file is the very one that was there.
            QVERIFY(FileStamp::of(path).sameStat(before));
            QCOMPARE(m_session->data.readFile("Doctors.txt"), m_doctors);
            if (action == u"find") {
                QVERIFY(!w->document()->isLoading());
                QCOMPARE(w->model()->totalRowCount(), kRows);
            }
            return;
        }
        QVERIFY(!w->document()->isLoading());
        QCOMPARE(w->model()->totalRowCount(), int(expected.rowCount()));
        QCOMPARE(m_session->savedFile("Doctors.txt"), expected.toFileBytes());
    }

    void piecesReadAsTheWholeFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF") << QByteArray("a\tb\tc\td\te\t\nf\tg\th\ti\tj\t\nk\t\t\t\t\t\n");
        QTest::newRow("CR LF across pieces") << QByteArray("ab\r\ncd\r\nef\r\ngh\r\nij\r\n");
        QTest::newRow("CR only") << QByteArray("abc\rdef\rghi\rjkl\r");
        QTest::newRow("empty lines") << QByteArray("\n\nab\n\n\ncd\r\n\r\nef");
        QTest::newRow("a line longer than pieces") << QByteArray(
            "short\n" + QByteArray(40, 'x') + "\tlong\t" + QByteArray(30, 'y') + "\nend\n");
        QTest::newRow("byte-order marks") << QByteArray("\xEF\xBB\xBF"
                                                        "first\n\xEF\xBB\xBFlater\tcell\n");
        QTest::newRow("not UTF-8 in a later piece")
            << QByteArray("plain\tline\nstill plain\n\xE9t\xE9\t\x80\xC3\xA9\nlast\n");
        QTest::newRow("more cells than columns") << QByteArray("1\t2\t3\t4\t5\t6\t7\n8\t9\n");
    }

    // However the file falls into pieces, the rows are those of the whole file read at once.
    void piecesReadAsTheWholeFile() {
        QFETCH(QByteArray, bytes);
        TableLoader::TestKnobs knobs;
        knobs.firstPieceBytes = 7;
        knobs.pieceBytes = 5;
        TableLoader::setTestKnobs(knobs);
        m_session->data.makeDataFolder();
        m_session->data.writeFile("Pieces.txt", bytes);
        TableDocument document(5, QStringLiteral("Row"));
        QCOMPARE(document.load(m_session->data.filePath("Pieces.txt"), QStringLiteral("the rows")),
                 TableDocument::Read::Ok);
        document.finishLoading();
        QCOMPARE(document.model()->rows().toFileBytes(), rowsOf(bytes).toFileBytes());
        QCOMPARE(document.model()->rowCount(), int(rowsOf(bytes).rowCount()));
        // The hash of the bytes read tells a later look at the file that it is as it was.
        QVERIFY(!document.holdsUnsavedChange());
        QCOMPARE(document.save(nullptr), TableDocument::Result::Saved);
        QVERIFY(!QFileInfo::exists(DataFolder::conflictsFolderPath()));
    }

    // After the first piece the reading waits until the event loop has nothing left to do, so
    // that the window paints the first rows without a reading thread beside it; then the rest
    // comes in by itself.
    void restIsReadOnceTheLoopIsIdle() {
        TableLoader::TestKnobs knobs;
        knobs.firstPieceBytes = 8 * 1024;
        knobs.pieceBytes = 16 * 1024;
        knobs.firstPaintWaitMs = 60 * 1000;
        TableLoader::setTestKnobs(knobs);
        const QString path = m_session->data.filePath("Doctors.txt");
        TextRows rows(5);
        int pieces = 0;
        bool ended = false;
        TableLoader loader(
            5,
            [&](TextRows&& piece) {
                rows.appendPiece(std::move(piece));
                ++pieces;
            },
            [&](const FileIO::ReadResult& read) {
                QCOMPARE(read.status, FileIO::ReadStatus::Ok);
                ended = true;
            });
        loader.start(path, QFileInfo(path).size());
        QCOMPARE(pieces, 1);
        // Busy meanwhile: nothing more is read.
        QTest::qSleep(100);
        QCoreApplication::processEvents();
        QCOMPARE(pieces, 1);
        QVERIFY(loader.isLoading());

        // Each turn waits for more to do, as the program's own loop does.
        QTimer wakeUp;
        wakeUp.start(100);
        QDeadlineTimer giveUp(10 * 1000);
        while (!ended && !giveUp.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY(ended);
        QVERIFY(pieces > 1);
        QCOMPARE(rows.toFileBytes(), m_doctors);
    }

    // The count place of the find bar says how far the reading has come, and while the bar is
    // hidden a note at the foot of the list does; the scroll bar grows as the rows come in, and
    // the counts come back once all are in.
    void progressShowsWhileLoading() {
        heldLoading();
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        const int percent = w->document()->loadPercent();
        QVERIFY(percent > 0 && percent < 100);
        const QString loading = QStringLiteral("Loading\u2026 %1%").arg(percent);
        auto* note = w->LB1->findChild<QLabel*>(QStringLiteral("LoadingNote"));
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), loading);
        const QRect rows = w->LB1->viewport()->geometry();
        QVERIFY2(rows.contains(note->geometry()), "the note is not at the foot of the list");
        QVERIFY(note->geometry().bottom() > rows.center().y());
        w->showFind();
        QVERIFY(!note->isVisible());
        QCOMPARE(w->findBar()->count()->text(), loading);
        const int scrollBefore = w->LB1->verticalScrollBar()->maximum();
        // Rows can be selected and read meanwhile.
        clickRow(w->LB1, 2);
        QCOMPARE(w->TextField1->text(), rowsOf(m_doctors).cell(2, 0));

        w->endFind();
        QVERIFY(note->isVisible());
        w->document()->finishLoading();
        QVERIFY(!note->isVisible());
        w->showFind();
        QCOMPARE(w->model()->totalRowCount(), kRows);
        QVERIFY(w->LB1->verticalScrollBar()->maximum() > scrollBefore);
        QCOMPARE(w->findBar()->count()->text(),
                 QStringLiteral("%1 of %1 rows").arg(QLocale().toString(kRows)));
        QCOMPARE(w->LB1->selectedRow(), 2);
        QCOMPARE(w->model()->rows().toFileBytes(), m_doctors);
    }

    // Without anybody waiting, the rest comes in from the event loop.
    void restComesInByItself() {
        heldLoading(false);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        QTRY_VERIFY(!w->document()->isLoading());
        QCOMPARE(w->model()->rows().toFileBytes(), m_doctors);
        QVERIFY(m_session->user.shown.isEmpty());
        // The file is watched from now on, and a change is saved.
        typeInto(w->TextField1, QStringLiteral("Zed"));
        click(w->AddRow);
        QCOMPARE(m_session->savedFile("Doctors.txt"), m_doctors + "Zed\t\t\t\t\t\n");
    }

    void unreadableHalfway_data() {
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("in the first piece") << qint64(1000);
        QTest::newRow("halfway") << qint64(100 * 1024);
    }

    // A file that cannot be read to its end is reported as one that cannot be read at all, shows
    // no rows, and is left as it is, also when the user then adds a row.
    void unreadableHalfway() {
        QFETCH(qint64, failAfter);
        const QString path = m_session->data.filePath("Doctors.txt");
        const FileStamp before = FileStamp::of(path);
        heldLoading(false, failAfter);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        ScriptedPlatform& user = m_session->user;
        const QString message = QStringLiteral("The rows of Doctors could not be read from "
                                               "\"%1\": Input/output error.  The file will be "
                                               "left as it is.")
                                    .arg(path);
        QTRY_COMPARE(user.messages(), QStringList{message});
        QCOMPARE(w->model()->totalRowCount(), 0);
        QVERIFY(w->document()->keepsUnreadableFile());

        typeInto(w->TextField1, QStringLiteral("Zed"));
        click(w->AddRow);
        QTRY_COMPARE(user.messages().size(), 2);
        QVERIFY(FileStamp::of(path).sameStat(before));
        QCOMPARE(m_session->data.readFile("Doctors.txt"), m_doctors);
    }

    // The Topics window reads its list the same way: an added topic goes after every topic of
    // the file.
    void topicsWindowLoadsProgressively() {
        QByteArray topics;
        for (int row = 0; row < kRows; ++row)
            topics += QStringLiteral("Topic %1\tA\tB\tC\tD\tE\t\n").arg(row).toUtf8();
        m_session->data.writeFile("notaratopics.txt", topics);
        heldLoading();
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        QVERIFY(w->document()->isLoading());
        QVERIFY(w->model()->totalRowCount() < kRows);
        // A name of the part not read yet is still known to be taken.
        typeInto(w->TextField1, QStringLiteral("Topic %1").arg(kRows - 1));
        click(w->AddTopic);
        QCOMPARE(m_session->user.messages(),
                 QStringList{"Sorry, that Topic already exists!  Try another name."});
        typeInto(w->TextField1, QStringLiteral("Zed"));
        click(w->AddTopic);
        QCOMPARE(m_session->savedFile("notaratopics.txt"), topics + "Zed\t\t\t\t\t\t\n");
    }
};

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
