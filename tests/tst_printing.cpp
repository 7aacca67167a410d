// Printing: the pages of the two tables and of the help text as laid out (on a recording
// surface), and the real pages that Qt's printer writes to a PDF file, read back with poppler.
#include "formats/helptext.h"
#include "help/help.h"
#include "help/helptextarea.h"
#include "prefs/directives.h"
#include "printing/printersurface.h"
#include "printing/printjob.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/recordingsurface.h"
#include "table/tablemodel.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <algorithm>
#include <memory>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
using Text = RecordingSurface::Text;
using Record = RecordingSurface::Record;
using Pages = QList<QList<Text>>;

// The clock at the moment the print command is given: init() fixes the scripted platform's clock
// here, and every expected footer stamp is built from it by stamp().
const QDateTime kCommandTime(QDate(2024, 3, 5), QTime(9, 7));
// The clock once the print dialog has been answered: the pages must not follow it.
const QDateTime kAfterDialog(QDate(2024, 3, 6), QTime(17, 45));

// Gives the time first and then the date, each in the system locale's short format and joined by
// ", ", so the expected footer follows the machine's locale rather than one fixed pattern.
QString stamp(const QDateTime& moment = kCommandTime) {
    // The system locale is read on each call, so a test sees whatever locale the run uses.
    const QLocale system = QLocale::system();
    return system.toString(moment.time(), QLocale::ShortFormat) + QStringLiteral(", ") +
           system.toString(moment.date(), QLocale::ShortFormat);
}

// One line of the topics file: a topic named Doctors with five parameter headings, each cell
// ending in a tab and the line in a tab and newline, the same shape the generated files use;
// openWindow writes it as the topics file whenever a topic's rows are printed.
const QByteArray kDoctors = "Doctors\tName\tTelephone\tStreet Address\tCity\tSpeciality\t\n";
// The parameters of kDoctors as the rows layout is expected to print them as column headings.
const QStringList kDoctorsHeadings{"Name", "Telephone", "Street Address", "City", "Speciality"};
// k25 and k26 sit either side of the length at which a street leaves its column for a line of its
// own, as the two street rows of tableLayout_data check.
const QString k25 = QStringLiteral("12 Long Street, Old Towne"); // 25 characters
const QString k26 = QStringLiteral("12 Long Street, Old Townes");

// `n` characters of `phrase` said over and over: a long value as a user might type it.
QString longText(const QString& phrase, int n) {
    // Appends the phrase and one blank until the text is at least `n` long, then keeps exactly
    // `n`: for the 34-character name phrase, 60 takes two rounds (70 characters) cut to 60, ending
    // mid-word.
    QString text;
    while (text.size() < n)
        text += phrase + QLatin1Char(' ');
    // The result may end in a blank, which is why cut() strips trailing blanks before its
    // ellipsis.
    return text.left(n);
}
const QString kName60 = longText("Bartholomew Fitzgerald-Worthington", 60);
const QString kStreet300 = longText("Flat 3, The Old Rectory, Long Lane,", 300);
const QString kValue120 = longText("Paediatric and adolescent psychiatry", 120);

// The first `n` characters of `text` as a cell cut short shows them: without the blanks that
// end them, followed by the ellipsis.
QString cut(const QString& text, int n) {
    // For n at or beyond the text's length the whole text is kept and still gets the ellipsis, so
    // callers only pass an n shorter than the text.
    QString beginning = text.left(n);
    // Blanks that end the kept part are dropped, so a cut that falls just after a word shows the
    // word followed directly by the ellipsis.
    while (beginning.endsWith(QLatin1Char(' ')))
        beginning.chop(1);
    return beginning + QChar(0x2026);
}

// The fields run text, x, y, wrap width, bold, size, the order comparePages prints them in; the
// default wrap of 500 is the width every table cell and footer is expected with.
Text plain(const QString& text, int x, int y, int size, int wrap = 500) {
    return {text, x, y, wrap, false, size};
}

// What every page of a listing starts and ends with.
QList<Text> topicsTop() {
    // Every topics page starts with the bold 16-point title at (20, 30).
    QList<Text> texts{{"Notara 2 Topics", 20, 30, 500, true, 16}};
    const QStringList headings{"Topic",        "Col 1 Header", "Col 2 Header",
                               "Col 3 Header", "Col 4 Header", "Col 5 Header"};
    // The six headings are 110 points apart at y 50, so the last column starts at 20 + 110 * 5 =
    // 570.
    for (int c = 0; c < 6; ++c)
        texts << plain(headings[c], 20 + 110 * c, 50, 12);
    return texts;
}
// The topics footer puts the page number at y 520 and the stamp at y 540, both at 12 points.
QList<Text> topicsFooter(int page) {
    return {plain("Page " + QString::number(page), 20, 520, 12), plain(stamp(), 20, 540, 12)};
}
QList<Text> rowsTop(int page) {
    // Only the first page names the program in its title; later pages are titled by the topic
    // alone.
    QList<Text> texts{{page == 1 ? "Notara 2 - Doctors" : "Doctors", 20, 30, 500, true, 16}};
    // Row columns are 140 points apart at 8 points, so the fifth starts at 20 + 140 * 4 = 580.
    for (int c = 0; c < 5; ++c)
        texts << plain(kDoctorsHeadings[c], 20 + 140 * c, 50, 8);
    return texts;
}
QList<Text> rowsFooter(int page) {
    // The rows footer lies 20 points lower than the topics footer: page number at 540, stamp at
    // 560.
    return {plain("Page " + QString::number(page), 20, 540, 8), plain(stamp(), 20, 560, 8)};
}

// Generated tables: topic i is "Topic NN" with parameters "aNN" to "eNN"; row i of Doctors
// is "Name NN", "Tel NN", a street (long or short), "City NN", "Kind NN".
QStringList topicCells(int i) {
    // The number is i + 1 padded to two digits: i = 0 gives "01", i = 29 gives "30"; from i = 99
    // on it grows to three digits.
    const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return {"Topic " + n, "a" + n, "b" + n, "c" + n, "d" + n, "e" + n};
}
QByteArray topicsFile(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += topicCells(i).join('\t').toUtf8() + "\t\n";
    return bytes;
}
QString longStreet(int i) {
    // Even for i = 0 this is 30 characters, longer than k26, so every generated long street is
    // expected on a line of its own.
    return QStringLiteral("%1 The Very Long Road, Far Away").arg(i + 1);
}
QStringList rowCells(int i, bool longValue) {
    const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    // Only the street column varies with `longValue`; the other four cells stay short enough to
    // print whole.
    return {"Name " + n, "Tel " + n, longValue ? longStreet(i) : "Street " + n, "City " + n,
            "Kind " + n};
}
QByteArray rowsFile(int count, bool longValues) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += rowCells(i, longValues).join('\t').toUtf8() + "\t\n";
    return bytes;
}

// Page `page` of the topics listing, holding `count` generated topics from `first` on.
QList<Text> topicsPage(int page, int first, int count) {
    // With count 0 the page holds only the title, the headings and the footer, the shape expected
    // of an empty listing and of a second page with nothing left on it.
    QList<Text> texts = topicsTop();
    for (int k = 0; k < count; ++k) {
        const QStringList cells = topicCells(first + k);
        for (int c = 0; c < 6; ++c)
            texts << plain(cells[c], 20 + 110 * c, 70 + 20 * k, 12);
    }
    return texts + topicsFooter(page);
}

// Page `page` of Doctors' rows, holding `count` generated rows from `first` on; with long
// values every row takes a second line for its street.
QList<Text> rowsPage(int page, int first, int count, bool longValues) {
    QList<Text> texts = rowsTop(page);
    // Rows start at y 70 and each printed line moves down 20 points; with long values a row takes
    // 40.
    int y = 70;
    for (int k = 0; k < count; ++k) {
        const QStringList cells = rowCells(first + k, longValues);
        for (int c = 0; c < 5; ++c) {
            // With long values the street column shows only the pointer text, while the street
            // itself goes on the line below.
            const QString shown = c == 2 && longValues ? QStringLiteral("See next line") : cells[c];
            texts << plain(shown, 20 + 140 * c, y, 8);
        }
        if (longValues) {
            y += 20;
            // The long-value line starts at the left margin with a fixed prefix and wraps at 550
            // rather than 500. Row 12 of a page starts at 70 + 11 * 40 = 510 and puts this line at
            // 530, just above the footer at 540.
            texts << plain("  Street Address:  " + cells[2], 20, y, 8, 550);
        }
        y += 20;
    }
    return texts + rowsFooter(page);
}

// A styled text like the help text: `lines` short paragraphs, every tenth a bold blue heading.
std::unique_ptr<QTextDocument> helpLikeText(int lines) {
    // The document is returned by pointer so tests keep it alive for as long as a print job asks
    // for it.
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0, 0, 255));
    for (int i = 0; i < lines; ++i) {
        // The first paragraph uses the block an empty document already has, so `lines` paragraphs
        // give exactly `lines` blocks; with 0 the document keeps a single empty block.
        if (i > 0)
            cursor.insertBlock();
        const QString n = QString::number(i + 1);
        if (i % 10 == 0)
            cursor.insertText(QStringLiteral("Heading %1:").arg(n), heading);
        else
            cursor.insertText(QStringLiteral("Line %1 of the help text.").arg(n),
                              QTextCharFormat());
    }
    return document;
}

// Empty blocks are skipped, so the empty document gives an empty list, matching a print that draws
// no part at all.
QStringList documentLines(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().isEmpty())
            lines << block.text();
    }
    return lines;
}

// Compares the page count first, then each page's texts pairwise up to the shorter list, reporting
// the first mismatch with every field of both texts, and only then the text count, so a shifted or
// changed text is named before a mere count difference.
void comparePages(const QList<RecordingSurface::Page>& actual, const Pages& expected) {
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype p = 0; p < expected.size(); ++p) {
        const QList<Text>& texts = actual[p].texts;
        for (qsizetype i = 0; i < std::min(texts.size(), expected[p].size()); ++i) {
            const Text& a = texts[i];
            const Text& e = expected[p][i];
            // Text's own equality decides the match; the message below only spells out the fields
            // for a reader.
            if (!(a == e)) {
                QFAIL(qPrintable(QStringLiteral("page %1, text %2: drew \"%3\" at (%4, %5) wrap "
                                                "%6 %7 %8 pt, expected \"%9\" at (%10, %11) wrap "
                                                "%12 %13 %14 pt")
                                     .arg(p + 1)
                                     .arg(i + 1)
                                     .arg(a.text)
                                     .arg(a.x)
                                     .arg(a.y)
                                     .arg(a.wrapWidth)
                                     .arg(a.bold ? "bold" : "plain")
                                     .arg(a.size)
                                     .arg(e.text)
                                     .arg(e.x)
                                     .arg(e.y)
                                     .arg(e.wrapWidth)
                                     .arg(e.bold ? "bold" : "plain")
                                     .arg(e.size)));
            }
        }
        QCOMPARE(texts.size(), expected[p].size());
    }
}

// poppler's tools, which read back what the printer wrote.
QString poppler(const QString& tool, const QStringList& arguments) {
    // The tool is looked up on the PATH; hasPoppler() checks this before any test reads a PDF.
    QProcess process;
    process.start(tool, arguments);
    // A run that takes more than 30 seconds or exits with a nonzero code gives an empty string,
    // which readPdf turns into zero pages and no words.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word of pdftotext's bounding-box output: its page counted from 1, its box in points with y
// growing downward, and its text with entities decoded.
struct PdfWord {
    int page;
    QRectF box;
    QString text;
};
struct PdfFacts {
    // Stays 0 when pdfinfo's output has no Pages line, which makes the page-count checks fail
    // rather than pass.
    int pages = 0;
    QSizeF pageSize;       // of the first page, in points
    QStringList pageTexts; // pdftotext -layout, page by page
    QList<PdfWord> words;
};

// Gathers three readings of one file: pdfinfo for the page count and first page size, pdftotext
// with -layout for each page's text, and pdftotext with -bbox for every word's box.
PdfFacts readPdf(const QString& path) {
    PdfFacts facts;
    const QString info = poppler("pdfinfo", {path});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    // The multiline option lets "^" match at each line of pdfinfo's report, not only at its start.
    facts.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(info);
    if (size.hasMatch())
        facts.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, removed below so pageTexts has one entry per page.
    facts.pageTexts = poppler("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    if (!facts.pageTexts.isEmpty() && facts.pageTexts.last().trimmed().isEmpty())
        facts.pageTexts.removeLast();
    const QString boxes = poppler("pdftotext", {"-bbox", path, "-"});
    int page = 0;
    // One pattern matches either the start of a page element or a whole word element, so global
    // matches come in document order and a running counter can give each word its page.
    const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : tag.globalMatch(boxes)) {
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            // The first page element raises the counter to 1, so words on the first page get page
            // 1.
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // "&amp;" is replaced last, so a word that was "&amp;lt;" in the output becomes "&lt;" as
        // written, not "<".
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        facts.words.append({page, QRectF(topLeft, bottomRight), text});
    }
    return facts;
}

bool hasPoppler() {
    // All three tools are needed: pdfinfo and pdftotext for readPdf, pdftoppm for the picture in
    // helpTextToPdf.
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// Collapses runs of blanks, so a line of pdftotext's layout reads as its words.
QString words(const QString& text) {
    // simplified() also trims both ends and turns tabs and newlines into single blanks.
    return text.simplified();
}
} // namespace

// A cell as it must come out on paper: the line it is on (its baseline in the layout), its
// column (-1: the line of its own below a row), the value, and whether that prints whole.
struct PaperCell {
    // Measured from the top of the printable area, as longValuesStayInTheirColumnsOnPaper places
    // it with area.top() + y.
    int y;
    int column;
    QString value;
    bool whole;
};
using PaperCells = QList<PaperCell>;

// These declarations let QTest::addColumn take the two list types as data columns.
Q_DECLARE_METATYPE(Pages)
Q_DECLARE_METATYPE(PaperCells)

class TestPrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    // One folder for the whole run: files from one test or data row stay there until a later one
    // prints to the same name.
    QTemporaryDir m_output;

    // Valid only between init() and cleanup(), which create and destroy the session.
    ScriptedPlatform& user() { return m_session->user; }

    // The print dialog answers with a recording surface of this printable size.
    std::shared_ptr<Record> answerWithRecorder(int width, int height) {
        // The record is shared with the surface, so the test can still read the pages after the
        // print job has destroyed the surface.
        auto record = std::make_shared<Record>();
        // Each print dialog takes the next queued answer; with none queued the dialog counts as
        // cancelled. The orientation is ignored here, and tests read it from printDialogs instead.
        user().printAnswers << [record, width, height](bool) {
            return std::make_unique<RecordingSurface>(width, height, record);
        };
        return record;
    }

    // The print dialog answers with Qt's printer writing a PDF file, on paper of `paper` (the
    // system's default when invalid) in the orientation the dialog was opened with.
    QString answerWithPdf(const QString& name, const QPageSize& paper = QPageSize()) {
        const QString path = m_output.filePath(name);
        // The printer is built when the dialog is answered, with the orientation the program
        // opened the dialog with, so the PDF shows whether tables come out landscape and help text
        // portrait.
        user().printAnswers << [path, paper](bool landscape) {
            std::unique_ptr<QPrinter> printer = PrinterSurface::newPrinter(landscape);
            // An invalid page size, the default, leaves the printer's own default paper.
            if (paper.isValid())
                printer->setPageSize(paper);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return std::make_unique<PrinterSurface>(std::move(printer));
        };
        return path;
    }

    // Opens the window whose table is printed: the Topics window, or Doctors' rows.
    QWidget* openWindow(const QString& window, const QByteArray& file, int sortColumn) {
        // For a topic's rows the given file becomes Doctors.txt and the topics file holds only the
        // Doctors topic, which openTopic(0) then opens.
        const bool topics = window == QLatin1String("topics");
        m_session->data.writeFile("notaratopics.txt", topics ? file : kDoctors);
        if (!topics)
            m_session->data.writeFile("Doctors.txt", file);
        // The preferences are reloaded after the files are written, so the windows opened below
        // read the files of this test.
        Windows::state().loadPrefs();
        ListBox* list = nullptr;
        QWidget* shown = nullptr;
        if (topics) {
            Window1* w = ProgramSession::topicsWindow();
            shown = w;
            list = w ? w->LB1 : nullptr;
        } else {
            Window2* w = ProgramSession::openTopic(0);
            shown = w;
            list = w ? w->LB1 : nullptr;
        }
        // A sort column of -1 prints the rows in file order; otherwise one click 5 points into the
        // heading's section, at half its height, sorts by that column before printing.
        if (list && sortColumn >= 0) {
            QHeaderView* heading = list->horizontalHeader();
            QTest::mouseClick(
                heading->viewport(), Qt::LeftButton, {},
                QPoint(heading->sectionViewportPosition(sortColumn) + 5, heading->height() / 2));
        }
        // Null when the window could not be opened; every caller checks it before printing.
        return shown;
    }

    static void printHelpText(const QTextDocument& text) {
        // The getter captures the document by reference, so it must outlive the print job, as the
        // tests' documents do.
        PrintJob::printHelpText([&text]() -> const QTextDocument& { return text; });
    }

    static void printInformation(QWidget* window) {
        // The menu item is found by its object name; a missing item fails the check and skips the
        // trigger.
        QAction* item = MenuBars::findItem(window, QStringLiteral("FilePrintInformation"));
        QVERIFY(item);
        item->trigger();
    }

private slots:
    void init() {
        // A fresh session for each test function and data row, so scripted answers, dialogs and
        // messages never carry over.
        m_session = std::make_unique<ProgramSession>();
        user().fixedNow = kCommandTime;
        // The clock moves on once the dialog is answered, so a stamp showing the later time would
        // reveal that pages were laid out after the dialog instead of at the command.
        user().nowAfterPrintDialog = kAfterDialog;
    }

    void cleanup() { m_session.reset(); }

    void tableLayout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<Pages>("expected");

        // An empty file still prints one page with the title, the headings and the footer.
        QTest::newRow("no topics: one page")
            << "topics" << QByteArray() << -1 << Pages{topicsPage(1, 0, 0)};
        // 21 topics end at y 470; 22 end at 490, and even then a second page with only its title,
        // headings and footer follows.
        QTest::newRow("21 topics fit one page")
            << "topics" << topicsFile(21) << -1 << Pages{topicsPage(1, 0, 21)};
        QTest::newRow("22 topics: a second page with no rows")
            << "topics" << topicsFile(22) << -1
            << Pages{topicsPage(1, 0, 22), topicsPage(2, 22, 0)};
        QTest::newRow("30 topics: 22 and 8") << "topics" << topicsFile(30) << -1
                                             << Pages{topicsPage(1, 0, 22), topicsPage(2, 22, 8)};
        // 23 one-line rows end at y 70 + 20 * 22 = 510, and the empty second page is titled
        // "Doctors" alone.
        QTest::newRow("23 one-line rows: a second page titled by the topic alone")
            << "rows" << rowsFile(23, false) << -1
            << Pages{rowsPage(1, 0, 23, false), rowsPage(2, 23, 0, false)};
        // 12 long rows fill page 1 to the long line at 530; the 13th row opens page 2.
        QTest::newRow("13 rows with long values: 12 on page 1, the last long line at y 530")
            << "rows" << rowsFile(13, true) << -1
            << Pages{rowsPage(1, 0, 12, true), rowsPage(2, 12, 1, true)};

        // A two-row Doctors page built by hand: cells at x 20, 160, 300, 440 and 580, the second
        // row 20 points below the first.
        QList<Text> value25 = rowsTop(1);
        value25 << plain("Smith", 20, 70, 8) << plain("555 1234", 160, 70, 8)
                << plain(k25, 300, 70, 8) << plain("Town", 440, 70, 8) << plain("Eyes", 580, 70, 8)
                << plain("Adams", 20, 90, 8) << plain("555 9876", 160, 90, 8)
                << plain("Low Road 2", 300, 90, 8) << plain("Village", 440, 90, 8)
                << plain("Teeth", 580, 90, 8) << rowsFooter(1);
        QTest::newRow("a 25-character street stays in its column")
            << "rows"
            << QByteArray("Smith\t555 1234\t" + k25.toUtf8() +
                          "\tTown\tEyes\t\n"
                          "Adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n")
            << -1 << Pages{value25};

        QList<Text> value26 = rowsTop(1);
        // The 26-character street takes a line of its own at y 90, which pushes the next row down
        // to 110.
        value26 << plain("Smith", 20, 70, 8) << plain("555 1234", 160, 70, 8)
                << plain("See next line", 300, 70, 8) << plain("Town", 440, 70, 8)
                << plain("Eyes", 580, 70, 8) << plain("  Street Address:  " + k26, 20, 90, 8, 550)
                << plain("Adams", 20, 110, 8) << plain("555 9876", 160, 110, 8)
                << plain("Low Road 2", 300, 110, 8) << plain("Village", 440, 110, 8)
                << plain("Teeth", 580, 110, 8) << rowsFooter(1);
        QTest::newRow("a 26-character street goes to the next line")
            << "rows"
            << QByteArray("Smith\t555 1234\t" + k26.toUtf8() +
                          "\tTown\tEyes\t\n"
                          "Adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n")
            << -1 << Pages{value26};

        // Long values are cut short to their columns. On this surface a character is half the
        // text size wide, and a cell has its column less a gap of 8: 102 points at 12 points (16
        // characters and the ellipsis), 132 at 8 points (32 and the ellipsis). The last column
        // reaches to 20 points before the page's edge at 772: 182 points (29) for topics, 172
        // (42) for rows. The long-value line has its 550 points (136).
        QList<Text> longTopic = topicsTop();
        // Empty cells are still drawn as empty texts, so each row gives one text per column; here
        // columns 0, 1 and 5 are cut and the two short values print whole.
        longTopic << plain(cut(kName60, 16), 20, 70, 12) << plain(cut(kValue120, 16), 130, 70, 12)
                  << plain("Telephone", 240, 70, 12) << plain("City", 350, 70, 12)
                  << plain("", 460, 70, 12) << plain(cut(kValue120, 29), 570, 70, 12)
                  << topicsFooter(1);
        QTest::newRow("topics: a 60-character name and 120-character parameters cut short")
            << "topics"
            << QByteArray(kName60.toUtf8() + "\t" + kValue120.toUtf8() + "\tTelephone\tCity\t\t" +
                          kValue120.toUtf8() + "\t\n")
            << -1 << Pages{longTopic};

        QList<Text> longValues = rowsTop(1);
        // The name is cut to 32 characters, the last column to 42, and the long-value line is cut
        // as a whole, prefix included, to 136; the second row's long value sits in the Telephone
        // column.
        longValues << plain(cut(kName60, 32), 20, 70, 8) << plain("555 1234", 160, 70, 8)
                   << plain("See next line", 300, 70, 8) << plain("Town", 440, 70, 8)
                   << plain(cut(kValue120, 42), 580, 70, 8)
                   << plain(cut("  Street Address:  " + kStreet300, 136), 20, 90, 8, 550)
                   << plain("Adams", 20, 110, 8) << plain(cut(kValue120, 32), 160, 110, 8)
                   << plain("Low Road 2", 300, 110, 8) << plain("Village", 440, 110, 8)
                   << plain("Teeth", 580, 110, 8) << rowsFooter(1);
        QTest::newRow("rows: a 60-character name, a 300-character street, 120-character values")
            << "rows"
            << QByteArray(kName60.toUtf8() + "\t555 1234\t" + kStreet300.toUtf8() + "\tTown\t" +
                          kValue120.toUtf8() + "\t\nAdams\t" + kValue120.toUtf8() +
                          "\tLow Road 2\tVillage\tTeeth\t\n")
            << -1 << Pages{longValues};

        // An accent written as a mark of its own stays with its letter: 32 characters would
        // part the last e from its accent, so the cut comes one earlier.
        QString accents = QStringLiteral("x");
        // "x" followed by 40 pairs of e and a combining acute, 81 code units in all: 31 units are
        // "x" and 15 whole pairs, while 32 would end on a bare e.
        for (int i = 0; i < 40; ++i)
            accents += QStringLiteral("e\u0301");
        QList<Text> accented = rowsTop(1);
        // The line has only two cells; the three missing ones print as empty texts, like empty
        // cells.
        accented << plain(cut(accents, 31), 20, 70, 8) << plain("1", 160, 70, 8)
                 << plain("", 300, 70, 8) << plain("", 440, 70, 8) << plain("", 580, 70, 8)
                 << rowsFooter(1);
        QTest::newRow("rows: a value is cut between whole letters")
            << "rows" << QByteArray(accents.toUtf8() + "\t1\t\n") << -1 << Pages{accented};

        // A damaged file's huge cell is cut short like any other; the rest keeps its size.
        const QString huge(3000, QLatin1Char('x'));
        QList<Text> hugeCell = topicsTop();
        // Only the first cell is cut; the second, a single letter, prints whole in its own column.
        hugeCell << plain(cut(huge, 16), 20, 70, 12) << plain("a", 130, 70, 12)
                 << plain("", 240, 70, 12) << plain("", 350, 70, 12) << plain("", 460, 70, 12)
                 << plain("", 570, 70, 12) << topicsFooter(1);
        QTest::newRow("a huge cell is cut short")
            << "topics" << QByteArray(huge.toUtf8() + "\ta\t\n") << -1 << Pages{hugeCell};

        QList<Text> sorted = topicsTop();
        // Sorting by column 0 puts apples, Books and cars in this order, so the comparison ignores
        // case; the markup and the ampersand print as the characters the file holds.
        const QList<QStringList> order{{"apples", "1", "2", "3", "4", "5"},
                                       {"Books", "Title", "", "", "", ""},
                                       {"cars", "<b>make</b>", "&model", "", "", "x"}};
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 6; ++c)
                sorted << plain(order[k][c], 20 + 110 * c, 70 + 20 * k, 12);
        }
        sorted << topicsFooter(1);
        QTest::newRow("sorted by a heading, cells as they are")
            << "topics"
            << QByteArray("cars\t<b>make</b>\t&model\t\t\tx\t\n"
                          "Books\tTitle\t\t\t\t\t\napples\t1\t2\t3\t4\t5\t\n")
            << 0 << Pages{sorted};
    }

    // Runs one layout case: opens the window, answers the dialog with a recording surface of
    // exactly 772 by 592 points, the size the layout is drawn for, and prints the table.
    void tableLayout() {
        QFETCH(QString, window);
        QFETCH(QByteArray, file);
        QFETCH(int, sortColumn);
        QFETCH(Pages, expected);

        QWidget* w = openWindow(window, file, sortColumn);
        QVERIFY(w);
        // A surface of the layout's own size should need no scaling, hence the single scale of 1.0
        // checked below.
        const std::shared_ptr<Record> record = answerWithRecorder(772, 592);
        printInformation(w);

        // Exactly one dialog is opened for the print, in landscape.
        QCOMPARE(user().printDialogs, QList<bool>{true}); // landscape
        comparePages(record->pages, expected);
        QCOMPARE(record->scales, QList<qreal>{1.0});
        QVERIFY(record->finished);
        // No message is shown on a successful print.
        QVERIFY(user().shown.isEmpty());
    }

    // A long topic name is cut short in the title too, rather than running over the headings:
    // the title has 500 points, 61 characters and the ellipsis at 8 points each.
    void longTopicNameIsCutShortInTheTitle() {
        const QString name = longText("Doctors of the Western Isles and Highlands", 120);
        // A topics file with one topic of 120 characters, enough to run far past the title's 500
        // points.
        m_session->data.writeFile("notaratopics.txt", name.toUtf8() + "\tName\t\t\t\t\t\n");
        Windows::state().loadPrefs();
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        const std::shared_ptr<Record> record = answerWithRecorder(772, 592);
        printInformation(w);
        QCOMPARE(record->pages.size(), 1);
        // Only the first text, the title, is checked: "Notara 2 - " and the name cut to 61
        // characters.
        QCOMPARE(record->pages[0].texts.value(0),
                 (Text{cut("Notara 2 - " + name, 61), 20, 30, 500, true, 16}));
    }

    void cancelledPrintLeavesEverythingAsItWas() {
        const QByteArray rows = rowsFile(3, false);
        Window2* w = static_cast<Window2*>(openWindow("rows", rows, -1));
        QVERIFY(w);
        // A row is taken before printing so that any change made to the model by the cancelled
        // print shows up.
        const QStringList before = w->model()->row(1);
        // No answer is queued, so the dialog counts as cancelled.
        printInformation(w); // no answer scripted: the user cancels
        QCOMPARE(user().printDialogs, QList<bool>{true});
        QVERIFY(user().shown.isEmpty());
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(w->model()->row(1), before);
        // The rows file must still hold exactly the bytes written by openWindow.
        QCOMPARE(m_session->data.readFile("Doctors.txt"), rows);
        QVERIFY(!w->hasClosed());
    }

    void unwritableFileIsReported() {
        Window1* w = static_cast<Window1*>(openWindow("topics", topicsFile(3), -1));
        QVERIFY(w);
        // The folder does not exist inside the output folder, so the printer cannot open its file.
        const QString pdf = answerWithPdf(QStringLiteral("no such folder/topics.pdf"));
        printInformation(w);
        QCOMPARE(user().messages(), QStringList{"Sorry, nothing was printed: the printer or the "
                                                "file to print to could not be opened."});
        // Nothing is left behind at the path after the failure.
        QVERIFY(!QFile::exists(pdf));
    }

    // A page smaller than the layout gets the whole of it scaled down, never cut off.
    void smallPageScalesTheTableDown() {
        // 30 topics at full size fill two pages, 22 and 8.
        Window1* w = static_cast<Window1*>(openWindow("topics", topicsFile(30), -1));
        QVERIFY(w);
        // A page smaller than the layout's 772 by 592 points in both directions.
        const std::shared_ptr<Record> record = answerWithRecorder(400, 300);
        printInformation(w);
        // The pages are the same as on a full-size surface: the layout is scaled, not paginated
        // afresh for the smaller page.
        comparePages(record->pages, Pages{topicsPage(1, 0, 22), topicsPage(2, 22, 8)});
        QCOMPARE(record->scales.size(), 1);
        const qreal scale = record->scales[0];
        // The union of the measured boxes of every text on every page, that is, the extent the
        // scale must bring within the page.
        QRectF covered;
        for (const RecordingSurface::Page& page : record->pages) {
            for (const Text& t : page.texts)
                covered |= RecordingSurface::measure(t.text, t.x, t.y, t.wrapWidth, t.size);
        }
        QVERIFY(scale < 1);
        // A thousandth of a point is allowed for rounding in the scale.
        QVERIFY(covered.right() * scale <= 400.001);
        QVERIFY(covered.bottom() * scale <= 300.001);
        // As large as fits: one of the two edges is reached.
        QVERIFY(qFuzzyCompare(covered.right() * scale, 400) ||
                qFuzzyCompare(covered.bottom() * scale, 300));
    }

    void helpTextPages_data() {
        // The rows give the number of lines of the generated help text and the number of page
        // blocks it must print in.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("blocks"); // 1: a page tall enough for the whole text
        // Zero lines: the only page carries the footer and no text part.
        QTest::newRow("empty text: one page with the last footer") << 0 << 1;
        QTest::newRow("fits one page") << 30 << 1;
        QTest::newRow("three blocks") << 30 << 3;
    }

    // Prints a generated help text either on one tall page or, when asked for more blocks, on a
    // page sized so that each block holds exactly a third of the lines, then checks the footers,
    // the placement of each part and that every line prints exactly once.
    void helpTextPages() {
        QFETCH(int, lines);
        QFETCH(int, blocks);
        const std::unique_ptr<QTextDocument> text = helpLikeText(lines);
        // A portrait page of 540 points wide and, by default, 720 high.
        const int width = 540;
        int height = 720;
        if (blocks > 1) {
            // Measure the text on a tall page first, then make a page whose block holds a
            // third of its lines and half a line more.
            const std::shared_ptr<Record> tall = answerWithRecorder(width, 5000);
            printHelpText(*text);
            QCOMPARE(tall->pages.size(), 1);
            QCOMPARE(tall->pages[0].parts.size(), 1);
            const qreal whole = tall->pages[0].parts[0].height;
            // The page is the block's room plus 84 points of margins and footer: for a measured
            // text 600 points high with 30 lines and 3 blocks, 200 + 10 = 210 points of room, 294
            // in all, which holds 10 lines and half of an eleventh.
            height = qRound(whole / blocks + whole / lines / 2) + 84;
            // The measuring print's dialog is forgotten and the clock reset, which that dialog
            // moved on, so the checks below see only the second print.
            user().printDialogs.clear();
            user().fixedNow = kCommandTime;
        }
        const std::shared_ptr<Record> record = answerWithRecorder(width, height);
        printHelpText(*text);

        QCOMPARE(user().printDialogs, QList<bool>{false}); // portrait
        // h is the baseline of the last page's footer, 24 points above the page's bottom; other
        // pages carry the footer 16 points higher.
        const int h = height - 24;
        const int pages = std::max(blocks, 1);
        QCOMPARE(record->pages.size(), pages);
        QStringList printed;
        for (int p = 0; p < pages; ++p) {
            const RecordingSurface::Page& page = record->pages[p];
            // Only the last page has its footer at h; every earlier page has it at h - 16.
            const int footerY = p + 1 == pages ? h : h - 16;
            // The footer texts have a wrap width of 0 and sit at x 40 and 100.
            const QList<Text> footer{{"page " + QString::number(p + 1), 40, footerY, 0, false, 12},
                                     {stamp(), 100, footerY, 0, false, 12}};
            QCOMPARE(page.texts, footer);
            // Each page holds one text part, except the empty text, which prints none.
            QCOMPARE(page.parts.size(), lines == 0 ? 0 : 1);
            for (const RecordingSurface::DocumentPart& part : page.parts) {
                QCOMPARE(part.x, 36);
                QCOMPARE(part.y, 36);
                // The room for a part is the page less 84 points, that is h - 60, and no part
                // exceeds it.
                QVERIFY(part.height <= h - 60);
                // No line is cut across a page's end.
                QCOMPARE(part.cutLines, 0);
                if (blocks > 1)
                    QCOMPARE(part.lines.size(), lines / blocks);
                printed << part.lines;
            }
        }
        QCOMPARE(printed, documentLines(*text)); // every line once, in order
        QVERIFY(user().shown.isEmpty());
    }

    // A page with no room for a block stops with a message; one point of room still ends.
    void helpTextOnATinyPage_data() {
        // The height of the page the help text is printed on, and whether the text prints or a
        // message is shown instead.
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("printed");
        // At 84 points the room for text is 84 - 84 = 0, so nothing can be printed.
        QTest::newRow("84 points high: no room") << 84 << false;
        // One point of room is less than a line, yet each page still takes one line, so the job
        // ends after one page per line.
        QTest::newRow("85 points high: a line a page") << 85 << true;
    }

    void helpTextOnATinyPage() {
        QFETCH(int, height);
        QFETCH(bool, printed);
        const std::unique_ptr<QTextDocument> text = helpLikeText(5);
        const std::shared_ptr<Record> record = answerWithRecorder(540, height);
        printHelpText(*text);
        if (printed) {
            QVERIFY(user().shown.isEmpty());
            // Five lines give five pages, the last holding the fifth line.
            QCOMPARE(record->pages.size(), 5);
            QCOMPARE(record->pages[4].parts[0].lines, QStringList{"Line 5 of the help text."});
        } else {
            QCOMPARE(user().messages(),
                     QStringList{"Sorry, the help text cannot be printed: the printable area of "
                                 "the page is too small. Choose a larger paper size and try "
                                 "again."});
            // A page is recorded but left blank: no footer and no text part before the message.
            QCOMPARE(record->pages.size(), 1);
            QVERIFY(record->pages[0].texts.isEmpty());
            QVERIFY(record->pages[0].parts.isEmpty());
        }
    }

    // Print Help from either window prints the Help window's text as it stands, and the Help
    // window is closed afterwards, printed or not.
    void printHelp_data() {
        QTest::addColumn<QString>("from");
        // When the Help window is open, text is typed into it first, and the print must show the
        // typing.
        QTest::addColumn<bool>("helpOpen"); // a Help window is open before the command
        QTest::addColumn<QString>("typed"); // typed into it first
        QTest::addColumn<bool>("print");    // the user prints (or cancels)

        QTest::newRow("Topics window, no Help window") << "topics" << false << "" << true;
        QTest::newRow("Topics window, Help window with typing")
            << "topics" << true << "Typed first. " << true;
        QTest::newRow("Help window, after typing") << "help" << true << "Typed first. " << true;
        QTest::newRow("Topics window, cancelled") << "topics" << false << "" << false;
        QTest::newRow("Help window, cancelled") << "help" << true << "Typed. " << false;
    }

    void printHelp() {
        QFETCH(QString, from);
        QFETCH(bool, helpOpen);
        QFETCH(QString, typed);
        QFETCH(bool, print);
        Window1* topics = static_cast<Window1*>(openWindow("topics", topicsFile(2), -1));
        QVERIFY(topics);
        // The newlines are removed because the printed lines are joined below without separators.
        QString expected = HelpText::text().remove(QLatin1Char('\n'));
        if (helpOpen) {
            MenuBars::findItem(topics, QStringLiteral("HelpShowHelp"))->trigger();
            Help* help = Windows::existingHelp();
            QVERIFY(help && QTest::qWaitForWindowExposed(help));
            help->TextArea1->setFocus();
            QTest::keyClicks(help->TextArea1, typed);
            // The typing goes in front of the help text, where the cursor of the freshly shown
            // Help window lies.
            expected.prepend(typed);
        }
        // When cancelling, no answer is queued and the record stands alone, no surface writing to
        // it.
        const std::shared_ptr<Record> record =
            print ? answerWithRecorder(540, 720) : std::make_shared<Record>();
        QWidget* window =
            from == QLatin1String("help") ? static_cast<QWidget*>(Windows::existingHelp()) : topics;
        MenuBars::findItem(window, QStringLiteral("FilePrintHelp"))->trigger();
        // Deferred deletions run now, so a Help window scheduled for deletion is gone before the
        // checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The help text is printed in portrait, with one dialog, whichever window gave the
        // command.
        QCOMPARE(user().printDialogs, QList<bool>{false}); // portrait
        QVERIFY(!Windows::existingHelp());
        QVERIFY(user().shown.isEmpty());
        if (!print) {
            QCOMPARE(record->pages.size(), 1);
            QVERIFY(record->pages[0].texts.isEmpty());
            return;
        }
        QString printed;
        for (const RecordingSurface::Page& page : record->pages) {
            for (const RecordingSurface::DocumentPart& part : page.parts)
                printed += part.lines.join(QString());
        }
        QCOMPARE(printed, expected);
        const int pages = int(record->pages.size());
        // The last page's footer carries the last page number, 24 points above the bottom of the
        // 720-point page.
        QCOMPARE(record->pages.last().texts.value(0).text, "page " + QString::number(pages));
        QCOMPARE(record->pages.last().texts.value(0).y, 720 - 24);
    }

    // Ctrl+P prints the help text in the Topics and Help windows, nothing in a topic's window.
    void ctrlP_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("Topics window") << "topics" << 1;
        QTest::newRow("Help window") << "help" << 1;
        QTest::newRow("Specific Topic window") << "rows" << 0;
    }

    void ctrlP() {
        QFETCH(QString, window);
        QFETCH(int, dialogs);
        // A topic's window gets a two-row Doctors file, the other two cases a two-topic file.
        QWidget* w =
            openWindow(window == QLatin1String("rows") ? "rows" : "topics",
                       window == QLatin1String("rows") ? rowsFile(2, false) : topicsFile(2), -1);
        QVERIFY(w);
        if (window == QLatin1String("help")) {
            MenuBars::findItem(w, QStringLiteral("HelpShowHelp"))->trigger();
            // Ctrl+P then goes to the Help window.
            w = Windows::existingHelp();
            QVERIFY(w);
        }
        w->activateWindow();
        // The key goes to the focused widget of the active window, so the window must be active
        // before the key is sent.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
        // Zero dialogs makes an empty list: no print dialog at all.
        QCOMPARE(user().printDialogs, QList<bool>(dialogs, false));
    }

    void tablesToPdf_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("file");
        // An invalid page size leaves the system's default paper.
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<QStringList>("pageStarts"); // the first words of each page
        // The lines are compared after blanks are collapsed, so the long-value line's prefix shows
        // as "Street Address: " and columns as single blanks.
        QTest::addColumn<QStringList>("lines");      // lines found somewhere, blanks collapsed

        QTest::newRow("30 topics on two pages")
            << "topics" << topicsFile(30) << QPageSize()
            << QStringList{"Notara 2 Topics", "Notara 2 Topics"}
            << QStringList{"Topic Col 1 Header Col 2 Header Col 3 Header Col 4 Header Col 5 Header",
                           "Topic 01 a01 b01 c01 d01 e01",
                           "Topic 22 a22 b22 c22 d22 e22",
                           "Topic 30 a30 b30 c30 d30 e30",
                           "Page 1",
                           "Page 2",
                           stamp()};
        // The markup and the ampersand must reach the paper as the characters themselves.
        QTest::newRow("rows with a long street and markup as plain text")
            << "rows"
            << QByteArray("Smith\t<b>555</b>\t" + k26.toUtf8() + "\tTown & Gown\tEyes\t\n")
            << QPageSize() << QStringList{"Notara 2 - Doctors"}
            << QStringList{"Name Telephone Street Address City Speciality",
                           "Smith <b>555</b> See next line Town & Gown Eyes",
                           "Street Address: " + k26, "Page 1", stamp()};
        // A6 is smaller than the layout, so the table is scaled down and must still lie within the
        // paper.
        QTest::newRow("30 topics on A6, scaled to fit")
            << "topics" << topicsFile(30) << QPageSize(QPageSize::A6)
            << QStringList{"Notara 2 Topics", "Notara 2 Topics"}
            << QStringList{"Topic 01 a01 b01 c01 d01 e01", "Topic 30 a30 b30 c30 d30 e30", "Page 2",
                           stamp()};
    }

    // Prints a table to a real PDF and reads it back: page count, landscape paper, the first words
    // of each page, lines found anywhere, and every word inside the paper.
    void tablesToPdf() {
        if (!hasPoppler())
            QSKIP("poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed");
        QFETCH(QString, window);
        QFETCH(QByteArray, file);
        QFETCH(QPageSize, paper);
        QFETCH(QStringList, pageStarts);
        QFETCH(QStringList, lines);

        QWidget* w = openWindow(window, file, -1);
        QVERIFY(w);
        const QString pdf = answerWithPdf(QStringLiteral("table.pdf"), paper);
        printInformation(w);
        QVERIFY(user().shown.isEmpty());

        const PdfFacts facts = readPdf(pdf);
        // Both the page count from pdfinfo and the page texts from pdftotext must match the number
        // of expected pages.
        QCOMPARE(facts.pages, pageStarts.size());
        // Portrait paper turned to landscape is wider than high.
        QVERIFY2(facts.pageSize.width() > facts.pageSize.height(), "landscape pages");
        QCOMPARE(facts.pageTexts.size(), pageStarts.size());
        QStringList all;
        for (qsizetype p = 0; p < pageStarts.size(); ++p) {
            QVERIFY2(words(facts.pageTexts[p]).startsWith(pageStarts[p]),
                     qPrintable(facts.pageTexts[p]));
            // The lines of all pages are gathered into one list, so an expected line may be found
            // on any page.
            for (const QString& line : facts.pageTexts[p].split('\n'))
                all << words(line);
        }
        for (const QString& line : lines)
            QVERIFY2(all.contains(line),
                     qPrintable("no line \"" + line + "\" in\n" + all.join('\n')));
        // Nothing lies outside the paper.
        for (const PdfWord& word : facts.words) {
            // Every word's box must lie inside the first page's size; the pages of one print share
            // one size.
            QVERIFY2(QRectF(QPointF(0, 0), facts.pageSize).contains(word.box),
                     qPrintable(word.text + " lies off the page"));
        }
    }

    // On paper, a long value is cut short with "…" inside its column (the last column 20 points
    // inside the printable area, the long-value line inside its 550 points) and stays on its
    // line; short values print whole.
    void longValuesStayInTheirColumnsOnPaper_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<PaperCells>("cells");

        PaperCells topics;
        const QStringList headings{"Topic",        "Col 1 Header", "Col 2 Header",
                                   "Col 3 Header", "Col 4 Header", "Col 5 Header"};
        // The Doctors line without its trailing tab and newline splits into the six cells of that
        // topic.
        const QStringList doctors = QString::fromUtf8(kDoctors).trimmed().split(QLatin1Char('\t'));
        for (int c = 0; c < 6; ++c)
            topics << PaperCell{50, c, headings[c], true} << PaperCell{90, c, doctors[c], true};
        // Columns 3 and 4 of the long topic are empty, so no cells are listed for them.
        topics << PaperCell{70, 0, kName60, false} << PaperCell{70, 1, kValue120, false}
               << PaperCell{70, 2, "Telephone", true} << PaperCell{70, 5, kValue120, false};
        QTest::newRow("topics") << "topics"
                                << QByteArray(kName60.toUtf8() + "\t" + kValue120.toUtf8() +
                                              "\tTelephone\t\t\t" + kValue120.toUtf8() + "\t\n" +
                                              kDoctors)
                                << topics;

        PaperCells rows;
        // The long value of Adams sits in the Telephone column, so only that cell is expected cut.
        const QStringList adams{"Adams", kValue120, "Low Road 2", "Village", "Teeth"};
        const QStringList smith{"Smith", "555 1234", k25, "Town & Gown", "Eyes"};
        for (int c = 0; c < 5; ++c) {
            rows << PaperCell{50, c, kDoctorsHeadings[c], true}
                 << PaperCell{110, c, adams[c], c != 1} << PaperCell{130, c, smith[c], true};
        }
        rows << PaperCell{70, 0, kName60, false} << PaperCell{70, 1, "555 1234", true}
             << PaperCell{70, 2, "See next line", true} << PaperCell{70, 3, "Town", true}
             << PaperCell{70, 4, kValue120, false}
             << PaperCell{90, -1, "Street Address: " + kStreet300, false};
        QTest::newRow("a topic's rows")
            << "rows"
            << QByteArray(kName60.toUtf8() + "\t555 1234\t" + kStreet300.toUtf8() + "\tTown\t" +
                          kValue120.toUtf8() + "\t\n" + adams.join('\t').toUtf8() + "\t\n" +
                          smith.join('\t').toUtf8() + "\t\n")
            << rows;
    }

    // Reads a one-page PDF and sorts every word into a line and a column, checking that no word
    // ends past its column's right edge, then compares each listed cell's words with its value,
    // whole or cut with the ellipsis.
    void longValuesStayInTheirColumnsOnPaper() {
        if (!hasPoppler())
            QSKIP("poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed");
        QFETCH(QString, window);
        QFETCH(QByteArray, file);
        QFETCH(PaperCells, cells);
        const bool topics = window == QLatin1String("topics");
        const int step = topics ? 110 : 140;
        const int columns = topics ? 6 : 5;
        // The layout's first footer line: 520 for topics, 540 for rows.
        const int footerY = topics ? 520 : 540;

        QWidget* w = openWindow(window, file, -1);
        QVERIFY(w);
        const QString pdf = answerWithPdf(QStringLiteral("long.pdf"));
        printInformation(w);
        QVERIFY(user().shown.isEmpty());
        const PdfFacts facts = readPdf(pdf);
        QCOMPARE(facts.pages, 1);
        // Where the layout's points lie on the paper: the printable area of the same printer.
        const QRectF area = PrinterSurface::newPrinter(true)->pageLayout().paintRectPoints();
        // A column's left edge on the paper: for rows, column 2 starts 20 + 2 * 140 = 300 points
        // right of the area's left edge.
        const auto left = [&](int column) { return area.left() + 20 + column * step; };

        // The title, the headings and the two footer lines, plus every listed cell's line.
        QList<int> baselines{30, 50, footerY, footerY + 20};
        for (const PaperCell& cell : cells)
            baselines << cell.y;
        QMap<QPair<int, int>, QStringList> printed; // (line, column): its words in order
        for (const PdfWord& word : facts.words) {
            // Every word is on one of the lines: nothing runs on below its own line.
            const auto line = std::find_if(baselines.cbegin(), baselines.cend(), [&](int y) {
                // A word belongs to a line when that line's baseline lies strictly between the top
                // and bottom of its box.
                return word.box.top() < area.top() + y && area.top() + y < word.box.bottom();
            });
            QVERIFY2(line != baselines.cend(), qPrintable(word.text + " lies between the lines"));
            const int y = *line;
            // Titles and footers are not cells, so their words are not placed in columns.
            if (y == 30 || y >= footerY)
                continue;
            const bool ownLine = std::any_of(cells.cbegin(), cells.cend(), [y](const PaperCell& c) {
                return c.y == y && c.column < 0;
            });
            int column = -1;
            // A line of its own reaches 550 points from the first column's left edge.
            qreal right = left(0) + 550;
            if (!ownLine) {
                // Half a point of slack lets a word starting just left of a column edge count in
                // that column: at 300.5 points past column 0 with a step of 140 the word falls in
                // column 2; the clamp keeps stray words within the columns.
                column = std::clamp(int((word.box.left() + 0.5 - left(0)) / step), 0, columns - 1);
                // The last column ends 20 points inside the printable area; any other column ends
                // where the next begins.
                right = column + 1 < columns ? left(column + 1) : area.right() - 20;
            }
            QVERIFY2(word.box.right() <= right,
                     qPrintable(QStringLiteral("%1 on line %2 ends at %3, beyond %4")
                                    .arg(word.text)
                                    .arg(y)
                                    .arg(word.box.right())
                                    .arg(right)));
            // Words are kept in PDF order, the reading order within a cell.
            printed[{y, column}] << word.text;
        }
        for (const PaperCell& cell : cells) {
            // A cell that printed nothing gives an empty string, which fails both checks below.
            const QString shown = printed.value({cell.y, cell.column}).join(' ');
            const QString context = QStringLiteral("line %1, column %2: \"%3\"")
                                        .arg(cell.y)
                                        .arg(cell.column)
                                        .arg(shown);
            if (cell.whole) {
                // A whole value must come out word for word, with single blanks between its words.
                QVERIFY2(shown == cell.value, qPrintable(context));
                continue;
            }
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(context));
            // The ellipsis is the last character of the last word; what comes before it must be at
            // least 10 characters of the value's start.
            const QString beginning = shown.chopped(1).trimmed();
            QVERIFY2(beginning.size() >= 10 && cell.value.startsWith(beginning),
                     qPrintable(context));
        }
    }

    // Prints a 150-line help text to a PDF on the default paper: portrait, at least three pages,
    // every line once, the footers, and the headings' blue.
    void helpTextToPdf() {
        if (!hasPoppler())
            QSKIP("poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed");
        const std::unique_ptr<QTextDocument> text = helpLikeText(150);
        const QString pdf = answerWithPdf(QStringLiteral("help.pdf"));
        printHelpText(*text);
        QVERIFY(user().shown.isEmpty());

        const PdfFacts facts = readPdf(pdf);
        QVERIFY2(facts.pageSize.width() < facts.pageSize.height(), "portrait pages");
        // 150 lines at 12 points cannot fit in fewer than three portrait pages.
        QVERIFY(facts.pages >= 3);
        QCOMPARE(facts.pageTexts.size(), facts.pages);
        QString all;
        for (const QString& page : facts.pageTexts)
            all += page;
        for (int i = 0; i < 150; ++i) {
            const QString line = i % 10 == 0
                                     ? QStringLiteral("Heading %1:").arg(i + 1)
                                     : QStringLiteral("Line %1 of the help text.").arg(i + 1);
            QVERIFY2(all.count(line + '\n') == 1, qPrintable(line));
        }
        // The footers: "page N" and the time stamp on every page, 16 points lower on the last.
        QList<qreal> footerBottoms;
        for (int p = 1; p <= facts.pages; ++p) {
            // Each page's text ends with its page number followed by the command's time stamp.
            QVERIFY(words(facts.pageTexts[p - 1])
                        .endsWith("page " + QString::number(p) + " " + words(stamp())));
            for (const PdfWord& word : facts.words) {
                // Only the footers use the word "page"; the generated lines never do, so one box
                // is found per page.
                if (word.page == p && word.text == QLatin1String("page"))
                    footerBottoms << word.box.bottom();
            }
        }
        QCOMPARE(footerBottoms.size(), facts.pages);
        // Pages 2 to the next-to-last have their footers at the height of the first page's.
        for (int p = 1; p < facts.pages - 1; ++p)
            QCOMPARE(footerBottoms[p], footerBottoms[0]);
        // The last footer lies 16 points lower, within half a point.
        QVERIFY(qAbs(footerBottoms.last() - footerBottoms[0] - 16) < 0.5);

        // The headings keep their blue on paper.
        const QString picture = m_output.filePath(QStringLiteral("help-page"));
        // Renders only the first page, at 50 dots per inch; with -singlefile the picture's name
        // gets no page number, only ".png".
        QVERIFY(QProcess::execute("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1",
                                               "-singlefile", pdf, picture}) == 0);
        const QImage page(picture + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        int blue = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                blue += c.blue() > 180 && c.red() < 100 && c.green() < 100;
            }
        }
        QVERIFY(blue > 20);
    }
};

// Runs the private slots in order, with init() and cleanup() around each test function and each
// data row.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
