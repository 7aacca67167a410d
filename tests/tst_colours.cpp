// Texts stay readable in every desktop theme: a colour the program gives a text gives way to the
// palette's own where it would not read, and every label of every window reaches the least
// contrast, on a light palette and on a dark one, also when the palette changes while the
// windows are open.
#include "support/everywindow.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "topics/window1.h"
#include "widgets/limitedfield.h"
#include "widgets/listbox.h"
#include "widgets/listwindow.h"
#include "widgets/readablecolour.h"

#include <memory>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTcpServer>
#include <QTest>

namespace {
const QByteArray kOneTopic = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";

QPalette palette(const QColor& window, const QColor& text) {
    QPalette palette = QApplication::style()->standardPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, window.darker(120));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, window.lighter(115));
        palette.setColor(group, QPalette::ButtonText, text);
    }
    return palette;
}

// A dark desktop theme's colours, near those of the common dark themes.
QPalette darkPalette() {
    return palette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xee));
}

// The contrast of a label's text as it is drawn: its most common pixel is the background, and
// the pixel that stands most apart from that is the text.
double drawnContrast(QWidget* label) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ReadableColour::contrast(QColor(it.key()), QColor(background)));
    return best;
}
// A theme whose fields have deep padding above and below their text, as some dark themes' do.
class DeepPadding : public QProxyStyle {
public:
    explicit DeepPadding(int padding) : QProxyStyle(QStringLiteral("Fusion")), m_padding(padding) {}
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_LineEditContents)
            rect.adjust(0, m_padding, 0, -m_padding);
        return rect;
    }

private:
    int m_padding;
};

// The height a field gives its line of text: the style's room for it, less the text margins.
int textRoom(LimitedField* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? 1 : 0;
    const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return room.marginsRemoved(field->textMargins()).height();
}
} // namespace

class TestColours : public QObject {
    Q_OBJECT

    QPalette m_original;

private slots:
    void initTestCase() { m_original = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_original); }

    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black: the same") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself")
            << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
        QTest::newRow("pure blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
        QTest::newRow("the lightest grey that reads on white")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("one step lighter: too light")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("black on a dark grey")
            << QColor(Qt::black) << QColor(0x35, 0x35, 0x35) << 1.71;
    }

    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        QCOMPARE(qRound(ReadableColour::contrast(a, b) * 100) / 100.0, expected);
    }

    // A text given a colour keeps it where it reads on the window's colour, takes the palette's
    // text colour where it does not, and goes back and forth as the palette changes.
    void keptColour_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QPalette>("first");
        QTest::addColumn<QColor>("firstShown");
        QTest::addColumn<QPalette>("then");
        QTest::addColumn<QColor>("thenShown");
        const QPalette light = palette(Qt::white, QColor(0x2e, 0x34, 0x36));
        const QPalette dark = darkPalette();
        const QColor darkText = dark.color(QPalette::WindowText);
        QTest::newRow("black: light, then dark")
            << QColor(Qt::black) << light << QColor(Qt::black) << dark << darkText;
        QTest::newRow("black: dark, then light")
            << QColor(Qt::black) << dark << darkText << light << QColor(Qt::black);
        QTest::newRow("blue reads on light, not on dark")
            << QColor(0, 0, 255) << light << QColor(0, 0, 255) << dark << darkText;
        QTest::newRow("white reads on dark, not on light")
            << QColor(Qt::white) << dark << QColor(Qt::white) << light
            << light.color(QPalette::WindowText);
    }

    void keptColour() {
        QFETCH(QColor, wanted);
        QFETCH(QPalette, first);
        QFETCH(QColor, firstShown);
        QFETCH(QPalette, then);
        QFETCH(QColor, thenShown);
        QWidget window;
        window.setPalette(first);
        auto* label = new QLabel(QStringLiteral("Version:"));
        ReadableColour::keep(label, wanted);
        label->setParent(&window); // the window's palette arrives after the colour was given
        QCOMPARE(label->palette().color(QPalette::WindowText), firstShown);
        window.setPalette(then);
        QCOMPARE(label->palette().color(QPalette::WindowText), thenShown);
        QCOMPARE(label->palette().color(QPalette::Window), then.color(QPalette::Window));
    }

    // A list without the keyboard focus, in a theme that draws it in the inactive colours: its
    // rows take the active text colour where the inactive one would not read on the list.
    void unfocusedListReads_data() {
        QTest::addColumn<QColor>("inactiveText");
        QTest::addColumn<bool>("paletteAfterOpening");
        QTest::addColumn<QColor>("shown");
        const QColor active = darkPalette().color(QPalette::Active, QPalette::Text);
        const QColor dimmed(0x91, 0x91, 0x90);
        const QColor readable(0xc0, 0xc0, 0xc0);
        QTest::newRow("dimmed too far") << dimmed << false << active;
        QTest::newRow("dimmed too far, once open") << dimmed << true << active;
        QTest::newRow("dimmed and readable: the theme's") << readable << false << readable;
        QTest::newRow("dimmed and readable, once open") << readable << true << readable;
    }

    void unfocusedListReads() {
        QFETCH(QColor, inactiveText);
        QFETCH(bool, paletteAfterOpening);
        QFETCH(QColor, shown);
        QPalette dimming = darkPalette();
        dimming.setColor(QPalette::Inactive, QPalette::Text, inactiveText);
        dimming.setColor(QPalette::Inactive, QPalette::Base, QColor(0x30, 0x30, 0x30));
        ProgramSession session;
        session.data.writeFile("notaratopics.txt", kOneTopic);
        if (!paletteAfterOpening)
            QApplication::setPalette(dimming);
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        if (paletteAfterOpening)
            QApplication::setPalette(dimming);
        QApplication::processEvents(); // the new palette reaches the widgets as an event
        const QPalette list = topics->LB1->palette();
        QCOMPARE(list.color(QPalette::Inactive, QPalette::Text), shown);
        QCOMPARE(list.color(QPalette::Active, QPalette::Text),
                 dimming.color(QPalette::Active, QPalette::Text));
        QCOMPARE(list.color(QPalette::Inactive, QPalette::Base),
                 dimming.color(QPalette::Inactive, QPalette::Base));
        // Back to a light theme, whose own colours read: the list has them again.
        QApplication::setPalette(m_original);
        QApplication::processEvents();
        QCOMPARE(topics->LB1->palette().color(QPalette::Inactive, QPalette::Text),
                 m_original.color(QPalette::Inactive, QPalette::Text));
        QCOMPARE(topics->LB1->palette().color(QPalette::Active, QPalette::Base),
                 m_original.color(QPalette::Active, QPalette::Base));
    }

    // A field of the designed height shows its line of text whole in a theme with deep padding:
    // the text takes what it lacks from the padding, and nothing where it has room.
    void fieldTextFitsTheTheme_data() {
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("pointSize"); // 0: the desktop's size
        QTest::addColumn<bool>("room");     // the text has room without taking any
        QTest::newRow("little padding") << 0 << 0 << true;
        QTest::newRow("deep padding") << 7 << 0 << false;
        QTest::newRow("deep padding, a large bold font") << 7 << 12 << false;
        QTest::newRow("padding deeper than the field") << 12 << 12 << false;
    }

    void fieldTextFitsTheTheme() {
        QFETCH(int, padding);
        QFETCH(int, pointSize);
        QFETCH(bool, room);
        DeepPadding style(padding);
        QWidget window;
        auto* field = new LimitedField(30, &window);
        field->setGeometry(10, 10, 188, 22);
        if (pointSize > 0) {
            QFont font = field->font();
            font.setBold(true);
            font.setPointSize(pointSize);
            field->setFont(font);
        }
        field->setStyle(&style);
        field->setText(QStringLiteral("Speciality, gyp"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field->textMargins() == QMargins(), room);
        QVERIFY(textRoom(field) >= std::min(field->fontMetrics().height(), field->height()));
        QVERIFY(textRoom(field) <= field->height());
        QCOMPARE(field->height(), 22); // the field keeps its place and size
    }

    // Every label that shows in every window, its text as drawn against its background.
    void everyLabelReads_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("darkAfterOpening");
        for (const QString& window : EveryWindow::names()) {
            QTest::addRow("%s, light", qPrintable(window)) << window << false << false;
            QTest::addRow("%s, dark", qPrintable(window)) << window << true << false;
            QTest::addRow("%s, dark once open", qPrintable(window)) << window << true << true;
        }
    }

    void everyLabelReads() {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        QFETCH(bool, darkAfterOpening);
        ProgramSession session;
        session.data.writeFile("notaratopics.txt", kOneTopic);
        // The update window asks a server that takes the request and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        qputenv("NOTARA_UPDATE_URL",
                "http://127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/u.xml");
        const auto unsetUrl = qScopeGuard([] { qunsetenv("NOTARA_UPDATE_URL"); });
        if (dark && !darkAfterOpening)
            QApplication::setPalette(darkPalette());
        QWidget* shown = EveryWindow::open(window);
        QVERIFY(shown);
        if (auto* list = qobject_cast<ListWindow*>(shown)) {
            // The find bar's count shows too.
            WindowDriver::chooseItem(list, "EditFind");
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("o"));
        }
        if (darkAfterOpening)
            QApplication::setPalette(darkPalette());
        QApplication::processEvents();

        int checked = 0;
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const double contrast = drawnContrast(label);
            QVERIFY2(contrast >= ReadableColour::kLeastContrast,
                     qPrintable(QStringLiteral("%1 \"%2\": %3")
                                    .arg(label->objectName(), label->text().simplified())
                                    .arg(contrast)));
            ++checked;
        }
        QVERIFY(checked > 0 || window == u"Help");
    }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
