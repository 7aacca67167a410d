// Which object each seam hands to the program: the real one by default, the test's own while a
// ScriptedPlatform lives, and the real one again once it has gone, so that no test leaves a seam
// pointing at a platform that no longer exists.
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/screens.h"
#include "platform/trash.h"
#include "platform/useranswers.h"
#include "printing/printdialogprinter.h"
#include "support/scriptedplatform.h"
#include "transfer/importpreviewer.h"

#include <QTest>

// One seam seen from a test: its current object, where it lies in a ScriptedPlatform, and whether
// it is of the real class.
struct SeamProbe {
    const void* (*current)();
    const void* (*in)(const ScriptedPlatform& scripted);
    bool (*isReal)();
};
Q_DECLARE_METATYPE(SeamProbe)

namespace {
template <class Seam, class Real> SeamProbe probe() {
    return {[]() -> const void* { return &Seam::current(); },
            [](const ScriptedPlatform& scripted) -> const void* {
                return static_cast<const Seam*>(&scripted);
            },
            [] { return dynamic_cast<Real*>(&Seam::current()) != nullptr; }};
}
} // namespace

class TestSeams : public QObject {
    Q_OBJECT

private slots:
    void eachSeamGoesToTheScriptedPlatformWhileItLives_data() {
        QTest::addColumn<SeamProbe>("seam");
        // Taken before any test platform is made.
        QTest::addColumn<const void*>("real");
        QTest::newRow("user answers") << probe<UserAnswers, QtUserAnswers>()
                                      << static_cast<const void*>(&UserAnswers::current());
        QTest::newRow("screens") << probe<Screens, QtScreens>()
                                 << static_cast<const void*>(&Screens::current());
        QTest::newRow("clock") << probe<Clock, SystemClock>()
                               << static_cast<const void*>(&Clock::current());
        QTest::newRow("trash") << probe<Trash, DesktopTrash>()
                               << static_cast<const void*>(&Trash::current());
        QTest::newRow("printer") << probe<Printer, PrintDialogPrinter>()
                                 << static_cast<const void*>(&Printer::current());
        QTest::newRow("import preview") << probe<ImportPreviewer, ImportDialogPreviewer>()
                                        << static_cast<const void*>(&ImportPreviewer::current());
    }
    void eachSeamGoesToTheScriptedPlatformWhileItLives() {
        QFETCH(SeamProbe, seam);
        QFETCH(const void*, real);
        QCOMPARE(seam.current(), real);
        QVERIFY(seam.isReal());
        {
            const ScriptedPlatform scripted;
            QCOMPARE(seam.current(), seam.in(scripted));
        }
        QCOMPARE(seam.current(), real);
    }
};

QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
