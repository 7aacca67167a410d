// Every change goes to the disk by itself, written in the background from a copy of the rows, so
// that a table of a million rows never holds the window up: quick changes make few saves, and
// Quit during a save waits for it and saves what came after.
#include "document/tabledocument.h"
#include "support/programsession.h"
#include "table/tablemodel.h"

#include <memory>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";

// A topic's file of `rows` rows, each different.
QByteArray manyRows(int rows) {
    QByteArray bytes;
    bytes.reserve(qsizetype(rows) * 60);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += "Name " + n + "\t555 " + n + "\tHigh Street " + n + "\tTown\tEyes\t\n";
    }
    return bytes;
}

constexpr int kMillion = 1'000'000;
} // namespace

class TestBackgroundSave : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    QByteArray m_million;

    Window2* openMillion() {
        m_session->data.writeFile("Doctors.txt", m_million);
        Window2* w = ProgramSession::openTopic(0);
        // The rows come in behind the first ones.
        if (w && !QTest::qWaitFor([w] { return !w->document()->isLoading(); }, 60000))
            return nullptr;
        if (w && w->model()->rowCount() != kMillion)
            return nullptr;
        return w;
    }

    static void addRow(Window2* w, const QString& name) {
        w->TextField1->setText(name);
        w->AddRow_Action();
    }

private slots:
    void initTestCase() { m_million = manyRows(kMillion); }

    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
    }

    void cleanup() { m_session.reset(); }

    // A thousand Adds one after another, the window answering between them, make a few saves,
    // not a thousand, and every row ends up on the disk in the order shown.
    void burstOfAddsSavesFewTimesAndLosesNone() {
        Window2* w = openMillion();
        QVERIFY(w);
        TableDocument* guard = w->document();
        QVERIFY(guard);
        QSignalSpy saves(guard, &TableDocument::backgroundSaveEnded);
        constexpr int kAdds = 1000;
        for (int i = 0; i < kAdds; ++i) {
            addRow(w, QStringLiteral("Burst %1").arg(i));
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w->hasUnsavedRows(), 60000);
        qInfo("saves for %d adds: %lld", kAdds, qlonglong(saves.size()));
        QVERIFY(saves.size() >= 1);
        QVERIFY2(saves.size() <= kAdds / 10, qPrintable(QString::number(saves.size())));
        QCOMPARE(w->model()->totalRowCount(), kMillion + kAdds);
        const QByteArray file = m_session->data.readFile("Doctors.txt");
        QVERIFY(file.startsWith(m_million));
        QVERIFY(file.endsWith("Burst 998\t\t\t\t\t\nBurst 999\t\t\t\t\t\n"));
        QVERIFY(file == w->model()->rows().toFileBytes());
        QVERIFY(m_session->user.shown.isEmpty());
    }

    // Quit while a save is being written waits for it, then saves the row added meanwhile.
    void quitDuringASaveLosesNothing() {
        Window2* w = openMillion();
        QVERIFY(w);
        TableDocument* guard = w->document();
        QVERIFY(guard);
        addRow(w, QStringLiteral("First"));
        QTRY_VERIFY(guard->savingInBackground());
        addRow(w, QStringLiteral("Second"));
        App::quitProgram(0);
        QVERIFY(!guard->savingInBackground());
        const QByteArray file = m_session->data.readFile("Doctors.txt");
        QCOMPARE(file.size(),
                 m_million.size() + qsizetype(sizeof("First\t\t\t\t\t\nSecond\t\t\t\t\t\n")) - 1);
        QVERIFY(file.endsWith("First\t\t\t\t\t\nSecond\t\t\t\t\t\n"));
        QVERIFY(m_session->user.shown.isEmpty());
    }

    // A background save that cannot write says so as any failed save does, and the window keeps
    // its rows; the next change tries again.
    void failedBackgroundSaveIsToldAndRowsStay() {
        m_session->data.writeFile("Doctors.txt", "Smith\t\t\t\t\t\n");
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        const QString folder = m_session->data.dataPath();
        QVERIFY(QDir(folder).removeRecursively());
        addRow(w, QStringLiteral("Jones"));
        QTRY_COMPARE(m_session->user.messages().size(), 1);
        QVERIFY2(m_session->user.messages().first().startsWith(
                     "The rows of Doctors could not be saved to \""),
                 qPrintable(m_session->user.messages().first()));
        QCOMPARE(w->model()->rowCount(), 2);
        QVERIFY(w->hasUnsavedRows());

        QVERIFY(QDir().mkpath(folder));
        addRow(w, QStringLiteral("Brown"));
        QTRY_COMPARE(m_session->data.readFile("Doctors.txt"),
                     QByteArray("Smith\t\t\t\t\t\nJones\t\t\t\t\t\nBrown\t\t\t\t\t\n"));
        QTRY_VERIFY(!w->hasUnsavedRows());
        QCOMPARE(m_session->user.messages().size(), 2);
        QVERIFY2(m_session->user.messages().last().startsWith("Another program has removed"),
                 qPrintable(m_session->user.messages().last()));
    }
};

QTEST_MAIN(TestBackgroundSave)
#include "tst_backgroundsave.moc"
