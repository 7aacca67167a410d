// Export and import of rows through CSV and TAB-separated files, through the real windows and
// real files, with the file dialogs and the import preview answered by the scripted user.
#include "formats/csvformat.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "transfer/importdialog.h"
#include "widgets/menubars.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <memory>

using Rows = QList<QStringList>;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Empty\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tYear\tShelf\tNotes\t\n";
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n";

// Builds the bytes a topic file is expected to hold, using the program's own TextRows writer. The
// saved files are then compared with what that writer makes, not with hand-written bytes.
QByteArray fileBytesOf(const Rows& rows) {
    // Five columns, one for each of the five parameters that every topic in kTopics has.
    TextRows text(5);
    for (const QStringList& row : rows)
        text.appendRow(row);
    return text.toFileBytes();
}

// Text as spreadsheets save "Unicode Text": UTF-16 with its byte-order mark.
QByteArray utf16(QStringView text, QStringEncoder::Encoding encoding) {
    // WriteBom puts the byte-order mark before the text. The encoding picks the byte order, so the
    // importer has to tell little-endian from big-endian by that mark alone.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// What the preview dialog writes on one of its labels.
QString dialogText(const ImportPreview& preview, const char* label) {
    // The dialog has no parent and is destroyed on return, so only the label's text leaves this
    // function. When no label has that object name, the "(no label …)" text comes back instead.
    // Tests compare against that text to show that a label was never made.
    ImportDialog dialog(preview, nullptr);
    auto* shown = dialog.findChild<QLabel*>(QLatin1String(label));
    return shown ? shown->text() : QStringLiteral("(no label %1)").arg(QLatin1String(label));
}

// Copies every model row in order, so that a whole table can be compared with an expected Rows
// list in one QCOMPARE.
Rows modelRows(const TableModel* model) {
    Rows rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append(model->row(r));
    return rows;
}
} // namespace

// Each test function, and each data row of it, gets a fresh ProgramSession from init, which
// cleanup destroys. The scripted user in that session answers the file dialogs, the import preview
// and the questions, and records the messages and previews shown.
class TestTransfer : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // Writes the input into the session's configuration folder and returns its full path. If the
    // file cannot be opened or is written short, the result is an empty string, and callers pass
    // that on to the scripted file dialog unchecked.
    QString writeInput(const QString& name, const QByteArray& bytes) {
        const QString path = m_session->data.configPath() + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    // Runs before every data row, so each one starts with the three topics and with Doctors
    // holding exactly the Smith row.
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
    }
    // Destroying the session here means no window, answer or file from one row can reach the next.
    void cleanup() { m_session.reset(); }

    // A userHeading of 0 makes the user import the first line as a row, and 1 makes the user drop
    // it as a heading. Both override the guess, as the "guessed heading the user imports as a row"
    // and "first line the user calls a heading" rows show.
    void importFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("userHeading"); // -1: the user keeps the guess
        QTest::addColumn<bool>("guessedHeading");
        QTest::addColumn<Rows>("added");
        QTest::addColumn<QString>("message"); // part of the one message shown, or empty

        // One value of 10,000 'x' characters, for the row that checks that long values are not
        // cut.
        const QString v10k(10000, u'x');
        QTest::newRow("quotes, commas and line breaks, CR LF, heading named as the parameters")
            << QByteArray("Name,Telephone,Street,City,Speciality\r\n"
                          "\"Jones, Dr\",555,\"He said \"\"hi\"\"\",\"Line 1\r\nLine 2\",Eyes\r\n")
            << -1 << true << Rows{{"Jones, Dr", "555", "He said \"hi\"", "Line 1 Line 2", "Eyes"}}
            << QString();
        // The lone byte \351 is not valid UTF-8, so the file is read as Windows-1252. Each break
        // inside quotes turns into exactly one space, so "5\r\n\r\n6" holds two breaks and gives
        // "5  6" with two spaces.
        QTest::newRow("line breaks in quotes, Windows-1252: CR LF, LF and CR are a space each")
            << QByteArray("\"Ren\351e\r\nA\",\"1\n2\",\"3\r4\",\"5\r\n\r\n6\",x\n") << -1 << false
            << Rows{{"Ren\u00E9e A", "1 2", "3 4", "5  6", "x"}} << QString();
        // The emoji takes a surrogate pair in UTF-16. Because this file is TAB-separated, the
        // comma in "Jones, Dr" and the quotes in the middle of "Main St" stay in their values. The
        // trailing TAB gives the last value as empty.
        QTest::newRow("UTF-16 LE with its mark, TAB-separated, heading, CR LF in quotes")
            << utf16(u"Name\tTelephone\tStreet\tCity\tSpeciality\r\n"
                     u"\u00C9mile\t\U0001F600\t\"Line 1\r\nLine 2\"\tZ\u00FCrich\tEyes\r\n"
                     u"Jones, Dr\t555\tMain St \"Old\" 5\tZ\u00FCrich\t\r\n",
                     QStringEncoder::Utf16LE)
            << -1 << true
            << Rows{{"\u00C9mile", "\U0001F600", "Line 1 Line 2", "Z\u00FCrich", "Eyes"},
                    {"Jones, Dr", "555", "Main St \"Old\" 5", "Z\u00FCrich", ""}}
            << QString();
        // Only two values on each line: the missing three come back as empty strings, so every row
        // has five.
        QTest::newRow("UTF-16 BE with its mark, CSV, no heading")
            << utf16(u"\u0391\u03B8\u03AE\u03BD\u03B1,1\nRen\u00E9e,1\n", QStringEncoder::Utf16BE)
            << -1 << false
            << Rows{{"\u0391\u03B8\u03AE\u03BD\u03B1", "1", "", "", ""},
                    {"Ren\u00E9e", "1", "", "", ""}}
            << QString();
        // LF line ends and no heading: both lines are rows, taken as they stand.
        QTest::newRow("LF, no heading")
            << QByteArray("Adams,555 1,Road 2,Town,Teeth\nBaker,555 2,Road 3,Town,Skin\n") << -1
            << false
            << Rows{{"Adams", "555 1", "Road 2", "Town", "Teeth"},
                    {"Baker", "555 2", "Road 3", "Town", "Skin"}}
            << QString();
        // The UTF-8 byte-order mark is dropped, while the spaces around a bare value are kept. The
        // last line has no line end but is still a row.
        QTest::newRow("byte-order mark, UTF-8, no line end at the end")
            << QByteArray("\xEF\xBB\xBF\xC3\x89mile,\xF0\x9F\x98\x80,  spaced  ,,x") << -1 << false
            << Rows{{"\u00C9mile", "\U0001F600", "  spaced  ", "", "x"}} << QString();
        // Bytes 0x80, 0x93 and 0x94 are read as Windows-1252 characters, as the expected row
        // shows.
        QTest::newRow("Windows-1252")
            << QByteArray("Ren\xE9"
                          "e,\x80 5,\x93q\x94,x,y\n")
            << -1 << false << Rows{{"Ren\u00E9e", "\u20AC 5", "\u201Cq\u201D", "x", "y"}}
            << QString();
        // The heading is still guessed although its names are lowercase, because the guess depends
        // on the values' shape, not on the parameter names. In a TAB-separated file the comma
        // stays inside "A, a".
        QTest::newRow("TAB-separated with a heading")
            << QByteArray("name\ttelephone\tstreet\tcity\tspeciality\nA, a\tB\tC\tD\tE\n") << -1
            << true << Rows{{"A, a", "B", "C", "D", "E"}} << QString();
        // Semicolons are taken as the separator here, so the comma in "B,1" is part of a value.
        QTest::newRow("semicolons") << QByteArray("A;B,1;C;D;E\n") << -1 << false
                                    << Rows{{"A", "B,1", "C", "D", "E"}} << QString();
        // "A,B" is filled up to five values, and "C…I" is cut after "G". The line of separators
        // alone, ",,,,", gives no row.
        QTest::newRow("short and long rows")
            << QByteArray("A,B\nC,D,E,F,G,H,I\n,,,,\n") << -1 << false
            << Rows{{"A", "B", "", "", ""}, {"C", "D", "E", "F", "G"}} << QString();
        // Inside a value, a TAB in a comma file, a form feed and U+2028 (the bytes E2 80 A8) each
        // become one space. Quoted CR LF joins "C D". The line ",,," is dropped, the sixth value
        // of "1…6" is cut, and the final line with no line end is still read.
        QTest::newRow("plain lines between quoted ones, breaks in values, too many values")
            << QByteArray("A,B\r\n\"C\r\nD\",E\r\nF\tG,H\r\n,,,\r\nI\fJ,K\r\n1,2,3,4,5,6\r\nP,"
                          "\xE2\x80\xA8Q\r\nR\xC3\xA9,S")
            << -1 << false << Rows{{"A", "B", "", "", ""},      {"C D", "E", "", "", ""},
                                   {"F G", "H", "", "", ""},    {"I J", "K", "", "", ""},
                                   {"1", "2", "3", "4", "5"},   {"P", " Q", "", "", ""},
                                   {"R\u00E9", "S", "", "", ""}}
            << QString();
        // Six quote characters in a row are an opening quote, two doubled quotes and a closing
        // quote, so the value is two quotes. The line "\"\",,," holds only empty values and adds
        // no row.
        QTest::newRow("quoted values closed on their line, doubled quotes, empty quoted values")
            << QByteArray("\"A, a\",\"say "
                          "\"\"hi\"\"\",,\"\",x\r\n\"\",,,\r\n\"\xC3\xA9t\xC3\xA9\",\"\"\"\"\"\"\n")
            << -1 << false
            << Rows{{"A, a", "say \"hi\"", "", "", "x"}, {"\u00E9t\u00E9", "\"\"", "", "", ""}}
            << QString();
        // Values longer than the sixteen bytes that are looked at together, with what needs a
        // closer look (separators, quotes, breaks and characters that only look like them)
        // well inside them.
        QTest::newRow("long values with quotes, separators and breaks inside")
            << QByteArray(
                   "\"Quoted value, with a comma and \"\"quotes\"\" past sixteen\",Bare value "
                   "longer than sixteen bytes\xC3\xA9 and more,x\xE2\x80\x93 dash in a long "
                   "bare value here,\"a quoted value whose space\xC2\xA0is not a break\",end\r\n"
                   "Another bare value\xC2\x85with a break of U+0085 inside it,b\r\n"
                   "\"Long quoted value\xE2\x80\xA8with a break inside it and more\",c\r\n"
                   "A bare value of\x0Bmore than sixteen bytes after it,d\r\n"
                   "a bare value of\x01with a control and many bytes after,e\r\n"
                   "\"quoted value longer than 16 \"\"x\"\"\",f\r\n"
                   "a bare value longer than sixteen bytes \"with quotes\" inside,g\r\n")
            << 0 << true
            << Rows{{"Quoted value, with a comma and \"quotes\" past sixteen",
                     "Bare value longer than sixteen bytes\u00E9 and more",
                     "x\u2013 dash in a long bare value here",
                     "a quoted value whose space\u00A0is not a break", "end"},
                    {"Another bare value with a break of U+0085 inside it", "b", "", "", ""},
                    {"Long quoted value with a break inside it and more", "c", "", "", ""},
                    {"A bare value of more than sixteen bytes after it", "d", "", "", ""},
                    {"a bare value of\u0001with a control and many bytes after", "e", "", "", ""},
                    {"quoted value longer than 16 \"x\"", "f", "", "", ""},
                    {"a bare value longer than sixteen bytes \"with quotes\" inside", "g", "", "",
                     ""}}
            << QString();
        // A heading only has to be as wide as the widest line, here two, to be guessed. The rows
        // under it are padded to five values.
        QTest::newRow("a heading of two columns over rows of two")
            << QByteArray("Who,Phone\nAnn,555 10\nBob,555 11\n") << -1 << true
            << Rows{{"Ann", "555 10", "", "", ""}, {"Bob", "555 11", "", "", ""}} << QString();
        // The user's 0 overrides the guess, so the heading line is imported as the first row.
        QTest::newRow("a guessed heading the user imports as a row")
            << QByteArray("Name,Telephone\nAnn,1\n") << 0 << true
            << Rows{{"Name", "Telephone", "", "", ""}, {"Ann", "1", "", "", ""}} << QString();
        // The user's 1 drops "Ann,1" as a heading although the guess was false, so only Bob is
        // added.
        QTest::newRow("a first line the user calls a heading")
            << QByteArray("Ann,1\nBob,1\n") << 1 << false << Rows{{"Bob", "1", "", "", ""}}
            << QString();
        // Ten thousand 'x' characters followed by ",b". The first value must come back whole, not
        // truncated.
        QTest::newRow("a value of 10,000 characters is kept whole")
            << (v10k.toLatin1() + ",b\n") << -1 << false << Rows{{v10k, "b", "", "", ""}}
            << QString();
        // Past the first megabyte the file is checked in slices; an accent that straddles two
        // of them is still UTF-8.
        const QByteArray megabyte((1 << 20) - 1, 'a');
        // There are 1,048,575 'a' bytes, so the two bytes of é sit at the last offset of the first
        // megabyte and the first offset of the next one.
        QTest::newRow("UTF-8 with a character across the first megabyte")
            << (megabyte + "\xC3\xA9,b\n") << -1 << false
            << Rows{{QString::fromLatin1(megabyte) + QChar(0xE9), "b", "", "", ""}} << QString();
        // An empty file shows one message and no preview.
        QTest::newRow("empty file") << QByteArray() << -1 << false << Rows{} << "holds no rows";
        // Empty lines and a line of separators alone count as no rows, and give the same message
        // as an empty file.
        QTest::newRow("only line ends")
            << QByteArray("\r\n\n,,,\n") << -1 << false << Rows{} << "holds no rows";
        // The explicit length of 10 is needed because these bytes hold zero bytes, and the const
        // char* constructor would stop at the first of them.
        QTest::newRow("binary file")
            << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(100, 'a') << -1
            << false << Rows{} << "is not a text file";
    }

    // The import is chosen through the real menu action. The scripted user answers the file dialog
    // with the written file and the preview with userHeading.
    void importFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, userHeading);
        QFETCH(bool, guessedHeading);
        QFETCH(Rows, added);
        QFETCH(QString, message);

        // Topic 0 is Doctors, the first topic in kTopics, whose window shows the Smith row.
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        ScriptedPlatform& user = m_session->user;
        user.clear();
        user.fileAnswers << writeInput("in.csv", bytes);
        user.headingAnswer = userHeading;
        // The action is looked up by object name. The checks that follow expect the whole import,
        // dialogs included, to have finished when this returns.
        WindowDriver::chooseItem(w, "FileImportRows");

        const Rows before{{"Smith", "555 1234", "High Street 1", "Town", "Eyes"}};
        // The failing cases: exactly one message holding the expected words, no preview, and
        // neither the window nor Doctors.txt changed.
        if (!message.isEmpty()) {
            QCOMPARE(user.messages().size(), 1);
            QVERIFY2(user.messages().first().contains(message),
                     qPrintable(user.messages().first()));
            QVERIFY(user.previews.isEmpty());
            QCOMPARE(modelRows(w->model()), before);
            QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
            return;
        }
        // Joining with '|' puts every unexpected message into the failure output.
        QVERIFY2(user.messages().isEmpty(), qPrintable(user.messages().join(u'|')));
        QCOMPARE(user.previews.size(), 1);
        // The preview records the program's own guess, which the user's answer does not change, so
        // it is compared with guessedHeading.
        QCOMPARE(user.previews.first().firstLineIsHeading, guessedHeading);
        // The preview names the target topic's five parameters in order.
        QCOMPARE(user.previews.first().parameterNames,
                 QStringList({"Name", "Telephone", "Street", "City", "Speciality"}));
        // The imported rows go after the rows already there, and the topic file is written at
        // once.
        QCOMPARE(modelRows(w->model()), before + added);
        // Saved at once, every value whole.
        QCOMPARE(m_session->savedFile("Doctors.txt"), fileBytesOf(before + added));
    }

    void previewSaysWhatIsLeftOut() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        // The first line has seven values, the second only one.
        m_session->user.fileAnswers << writeInput("wide.csv", "a,b,c,d,e,f,g\nh\n");
        WindowDriver::chooseItem(w, "FileImportRows");
        QCOMPARE(m_session->user.previews.size(), 1);
        // The preview reports the widest line as 7 although only five values are kept, so the
        // dialog can say what is left out.
        QCOMPARE(m_session->user.previews.first().widestRow, 7);
        // The one-value line "h" still counts as a row.
        QCOMPARE(m_session->user.previews.first().rowCount, 2);
    }

    // A quote that never closes would read the rest of the file into one value: the preview
    // names the line that opens it, and only the rows before that line are added.
    void unclosedQuoteNamesItsLine_data() {
        // line is the line that opens the unclosed quote, counted from 1 in the file's physical
        // lines. added is what is imported before it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<Rows>("added");

        // The third line opens the quote, and the two lines before it are added.
        QTest::newRow("LF") << QByteArray("A,x\nB,x\n\"C,x\nD,x\n") << 3
                            << Rows{{"A", "x", "", "", ""}, {"B", "x", "", "", ""}};
        QTest::newRow("CR LF, a closed quote with a line break before it")
            << QByteArray("A,\"1\r\n2\"\r\nB,x\r\nC,\"open\r\nD\r\n") << 4
            << Rows{{"A", "1 2", "", "", ""}, {"B", "x", "", "", ""}};
        QTest::newRow("CR alone, empty lines, no line end at the end")
            << QByteArray("A\r\r\rB,\"x\rC") << 4 << Rows{{"A", "", "", "", ""}};
        QTest::newRow("TAB-separated, a later quote that closes again")
            << QByteArray("A\t1\n\"B\t2\nC\"\t3\nD\t\"4\n") << 4
            << Rows{{"A", "1", "", "", ""}, {"B 2 C", "3", "", "", ""}};
        QTest::newRow("a quote closed and reopened by the text after it")
            << QByteArray("A,x\nB,\"x\" y,z\nC\n") << 2 << Rows{{"A", "x", "", "", ""}};
        // Nothing comes before the open quote, so the user gets a message in place of a preview.
        QTest::newRow("on the first line: nothing to import")
            << QByteArray("\"A,x\nB,y\n") << 1 << Rows{};
    }

    void unclosedQuoteNamesItsLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(Rows, added);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        ScriptedPlatform& user = m_session->user;
        user.fileAnswers << writeInput("open.csv", bytes);
        // With an answer of 0 the first line is imported as a row, so "A" is among the added rows
        // in each case.
        user.headingAnswer = 0;
        WindowDriver::chooseItem(w, "FileImportRows");

        const Rows before{{"Smith", "555 1234", "High Street 1", "Town", "Eyes"}};
        // The case with nothing to add must end in the message alone: no preview, and the window
        // unchanged.
        if (added.isEmpty()) {
            QVERIFY(user.previews.isEmpty());
            QCOMPARE(user.messages().size(), 1);
            QVERIFY2(user.messages().first().startsWith(QStringLiteral("Line %1 of \"").arg(line)),
                     qPrintable(user.messages().first()));
            QVERIFY(user.messages().first().endsWith(
                "opens a quote that never closes, so the whole file would be read into one "
                "value. Nothing was imported."));
            QCOMPARE(modelRows(w->model()), before);
            return;
        }
        QVERIFY2(user.messages().isEmpty(), qPrintable(user.messages().join(u'|')));
        QCOMPARE(user.previews.size(), 1);
        const ImportPreview& preview = user.previews.first();
        // unclosedQuoteLine is a qsizetype, so the int column is cast for QCOMPARE.
        QCOMPARE(preview.unclosedQuoteLine, qsizetype(line));
        // The row count in the preview covers only the rows before the unclosed quote.
        QCOMPARE(preview.rowCount, added.size());
        // The warning label shows the same line number as the preview field.
        QCOMPARE(dialogText(preview, "ImportProblem"),
                 QStringLiteral("Line %1 opens a quote that never closes; the rest of the file "
                                "would be read into one value. Only the rows before that line "
                                "will be added.")
                     .arg(line));
        QCOMPARE(modelRows(w->model()), before + added);
        QCOMPARE(m_session->savedFile("Doctors.txt"), fileBytesOf(before + added));
    }

    // A file whose every quote closes shows no such warning.
    void noWarningWhenEveryQuoteCloses() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        // The first quote spans a line break and closes, and `""""` is one quote character, so
        // every quote in the file is closed.
        m_session->user.fileAnswers << writeInput("closed.csv", "A,\"x\ny\"\nB,\"\"\"\"\n");
        WindowDriver::chooseItem(w, "FileImportRows");
        QCOMPARE(m_session->user.previews.size(), 1);
        // A line of 0 means that no unclosed quote was found.
        QCOMPARE(m_session->user.previews.first().unclosedQuoteLine, 0);
        QCOMPARE(dialogText(m_session->user.previews.first(), "ImportProblem"),
                 QStringLiteral("(no label ImportProblem)"));
    }

    // The first line is a line of headings when its values are all there, all different, and
    // none comes again in its column.
    void headingGuess_data() {
        // heading is what the program guesses for the first line, with no user answer applied.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("heading");

        // Five different values, none of them found again in its column below.
        QTest::newRow("a,b,c,d,e over letters")
            << QByteArray("a,b,c,d,e\nf,g,h,i,j\nk,l,m,n,o\n") << true;
        // The guess does not need the rows below to differ in kind from the first line.
        QTest::newRow("a,b,c,d,e over numbers and words")
            << QByteArray("a,b,c,d,e\n1,Ann,2024-3-9,x,\n2,Bob,2024-3-10,x,y\n") << true;
        // Seven columns, wider than the five parameters, can still have a heading.
        QTest::newRow("c1 to c7 over seven columns")
            << QByteArray("c1,c2,c3,c4,c5,c6,c7\n1,2,3,4,5,6,7\n8,9,10,11,12,13,14\n") << true;
        // The same rule holds for TAB-separated files and for two columns.
        QTest::newRow("TAB-separated words over words")
            << QByteArray("Who\tWhere\nAnn\tRome\nBob\tOslo\n") << true;
        // "Rome" comes again in the second column, so the first line is taken as data.
        QTest::newRow("the first line's value comes again in its column")
            << QByteArray("Ann,Rome,x,y,z\nBob,Oslo,x2,y2,z2\nCid,Rome,x3,y3,z3\n") << false;
        // The second value is empty.
        QTest::newRow("an empty value")
            << QByteArray("Name,,Street,City,Speciality\nAnn,1,Road,Rome,Eyes\n") << false;
        // The two values are the same, so there is no heading.
        QTest::newRow("two values alike") << QByteArray("Name,Name\nAnn,1\n") << false;
        // The first line has two values, but the widest line has three.
        QTest::newRow("fewer values than the file's widest line")
            << QByteArray("Name,Telephone\nAnn,1,Road\n") << false;
        // With no line below it, a single line is never guessed to be a heading.
        QTest::newRow("a single line") << QByteArray("Name,Telephone,Street\n") << false;
    }

    // acceptImport set to false cancels the preview, so only the guess is looked at and nothing is
    // imported.
    void headingGuess() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, heading);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        m_session->user.fileAnswers << writeInput("guess.csv", bytes);
        m_session->user.acceptImport = false;
        WindowDriver::chooseItem(w, "FileImportRows");
        QCOMPARE(m_session->user.previews.size(), 1);
        QCOMPARE(m_session->user.previews.first().firstLineIsHeading, heading);
    }

    // Every count the preview shows is written with the locale's group separator.
    void previewCountsAreGrouped_data() {
        // summary is the whole text of the summary label. problem is the start of the warning
        // label.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("problem");
        // The rowCount of 1,000,001 includes the heading line, so the summary shows 1,000,000. The
        // widest row of 1,200 and the quote line of 1,000,002 are grouped too.
        QTest::newRow("English")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << "1,000,000 rows will be added. Some lines have 1,200 values: only the first 5 are "
               "imported."
            << "Line 1,000,002 opens a quote";
        QTest::newRow("German")
            << QLocale(QLocale::German, QLocale::Germany)
            << "1.000.000 rows will be added. Some lines have 1.200 values: only the first 5 are "
               "imported."
            << "Line 1.000.002 opens a quote";
    }

    // The preview is built by hand, with no file and no window.
    void previewCountsAreGrouped() {
        QFETCH(QLocale, locale);
        QFETCH(QString, summary);
        QFETCH(QString, problem);
        // This takes a copy of the current default locale. The default is put back before the
        // QCOMPAREs, because a failing compare returns and would otherwise leave German in force
        // for later tests.
        const QLocale before;
        QLocale::setDefault(locale);
        ImportPreview preview;
        preview.parameterNames = QStringList{"Name", "Telephone", "Street", "City", "Speciality"};
        // The first row stands for the heading line that firstLineIsHeading names.
        preview.firstRows = {{"Name"}, {"Ann"}};
        preview.rowCount = 1000001;
        preview.widestRow = 1200;
        preview.unclosedQuoteLine = 1000002;
        preview.firstLineIsHeading = true;
        const QString shownSummary = dialogText(preview, "ImportSummary");
        const QString shownProblem = dialogText(preview, "ImportProblem");
        QLocale::setDefault(before);
        QCOMPARE(shownSummary, summary);
        QVERIFY2(shownProblem.startsWith(problem), qPrintable(shownProblem));
    }

    // A TAB-separated file has no quoting: values are written as they are, save one that begins
    // with a quote, which readers would take for the opening of a quoted value.
    void tabExportWritesValuesAsTheyAre_data() {
        // written is the bytes expected in the file for value.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("quotes inside") << "Main St \"Old\" 5" << QByteArray("Main St \"Old\" 5");
        QTest::newRow("a quote at the end") << "5\" screen" << QByteArray("5\" screen");
        QTest::newRow("commas and a semicolon") << "a, b; c" << QByteArray("a, b; c");
        // A value that begins with a quote is written quoted, with each of its own quotes doubled.
        QTest::newRow("a quote at the start")
            << "\"Old\" Main St" << QByteArray("\"\"\"Old\"\" Main St\"");
    }

    void tabExportWritesValuesAsTheyAre() {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        const Rows rows{{value, "b", "", "", "e"}};
        // The topic file is replaced before the window opens, so the window loads this row and not
        // the Smith row from init.
        m_session->data.writeFile("Doctors.txt", fileBytesOf(rows));
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        const QString path = m_session->data.configPath() + "/out.txt";
        m_session->user.fileAnswers << path;
        // The filter text has to match the TAB-separated choice that the export dialog offers, so
        // that this format is picked.
        m_session->user.chosenFilter = "Text, TAB-separated (*.txt *.tsv)";
        WindowDriver::chooseItem(w, "FileExportRows");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The heading carries the parameter names, lines end in LF with no byte-order mark, and
        // empty values leave TABs next to each other.
        QCOMPARE(file.readAll(),
                 "Name\tTelephone\tStreet\tCity\tSpeciality\n" + written + "\tb\t\t\te\n");
    }

    void cancelLeavesTheTopicAsItWas_data() {
        // atFileDialog being true cancels at the file dialog, false cancels at the preview.
        QTest::addColumn<bool>("atFileDialog");
        QTest::newRow("file dialog") << true;
        QTest::newRow("preview") << false;
    }

    void cancelLeavesTheTopicAsItWas() {
        QFETCH(bool, atFileDialog);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        // When cancelling at the file dialog, no file answer is queued at all.
        if (!atFileDialog)
            m_session->user.fileAnswers << writeInput("in.csv", "A,B,C,D,E\n");
        m_session->user.acceptImport = false;
        WindowDriver::chooseItem(w, "FileImportRows");
        // A cancelled file dialog comes before any preview, so it leaves none.
        QCOMPARE(m_session->user.previews.size(), atFileDialog ? 0 : 1);
        // Still only the Smith row.
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
        // Cancelling is not reported to the user.
        QVERIFY(m_session->user.messages().isEmpty());
    }

    void cancelDuringALargeImport() {
        // Large enough that reading it takes a good while after the progress bar shows.
        QByteArray big;
        // 40 << 20 is 41,943,040 bytes. Reserving that much up front keeps the loop from
        // reallocating again and again.
        big.reserve(40 << 20);
        // Each row has two quoted values, and the running number makes each row different.
        for (int i = 0; big.size() < (40 << 20); ++i)
            big += "\"Name " + QByteArray::number(i) + "\",\"555 " + QByteArray::number(i) +
                   "\",Some Street 12,Some City,Some Speciality\r\n";
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        m_session->user.fileAnswers << writeInput("big.csv", big);
        // The bytes are already on disk, so the memory is freed before the import.
        big.clear();

        bool pressed = false;
        // The timer fires while the import is still running, which means it has to run inside the
        // event processing the import keeps up. It looks for a visible progress dialog among the
        // top-level windows.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(top);
                if (progress && progress->isVisible() && !pressed) {
                    pressed = true;
                    // Clicks the first push button that is a child of the progress dialog. pressed
                    // makes sure this happens only once.
                    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
                }
            }
        });
        // Polling every 5 ms.
        poll.start(5);
        WindowDriver::chooseItem(w, "FileImportRows");
        poll.stop();
        // Proves that the progress dialog was shown and clicked before the import ended.
        QVERIFY(pressed);
        // The preview, from the first lines, came before the reading of the whole file.
        QCOMPARE(m_session->user.previews.size(), 1);
        // The preview row shows the first value without its quotes.
        QCOMPARE(m_session->user.previews.first().firstRows.value(0).value(0), "Name 0");
        QCOMPARE(w->model()->rowCount(), 1);
        // After the cancel, no rows are added and Doctors.txt is not rewritten.
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
    }

    // The preview of a large file reads only its first lines: a fault in its later part does
    // not hold it up. The whole file is read after OK, and the fault then is the user's to
    // decide on: the rows come in as far as they can be read, or nothing does.
    // The line named for the first byte that is not UTF-8, in a file read a piece at a time:
    // line ends of every kind and at every place in the bytes that are looked at together,
    // a CR LF split between two pieces too.
    void notUtf8LineCountsEveryKindOfLineEnd_data() {
        // The line ends are used in turn, one for each line. pieceSize is the number of bytes
        // readFile takes in at a time.
        QTest::addColumn<QList<QByteArray>>("ends");
        QTest::addColumn<qsizetype>("pieceSize");
        // Pieces of 7 bytes split lines, and CR LF pairs, often. Pieces of 64 split them less
        // often. One megabyte holds this file of about 13 KB in a single piece.
        for (const qsizetype pieceSize : {qsizetype(7), qsizetype(64), qsizetype(1 << 20)}) {
            const QByteArray size = QByteArray::number(pieceSize);
            QTest::newRow("LF, pieces of " + size) << QList<QByteArray>{"\n"} << pieceSize;
            QTest::newRow("CR LF, pieces of " + size) << QList<QByteArray>{"\r\n"} << pieceSize;
            QTest::newRow("CR, pieces of " + size) << QList<QByteArray>{"\r"} << pieceSize;
            // Five ends, with CR LF twice, so the pattern falls at a different place in each
            // piece.
            QTest::newRow("all three, pieces of " + size)
                << QList<QByteArray>{"\n", "\r\n", "\r", "\r\n", "\r\n"} << pieceSize;
        }
    }

    // Calls CsvFormat::readFile directly, on an in-memory buffer, without any window.
    void notUtf8LineCountsEveryKindOfLineEnd() {
        QFETCH(QList<QByteArray>, ends);
        QFETCH(qsizetype, pieceSize);
        // Lines of 3 to 40 bytes, UTF-8 with an accent now and then, then a Windows-1252 byte.
        QByteArray bytes;
        constexpr int kLines = 300;
        for (int line = 0; line < kLines; ++line) {
            const QByteArray value(3 + (line * 7) % 38, 'a' + char(line % 26));
            // Every fifth line ends in a UTF-8 é, so the reader has seen accented UTF-8 before the
            // fault.
            bytes += value + (line % 5 == 0 ? ",\xC3\xA9" : ",x") + ends[line % ends.size()];
        }
        // The byte E9 followed by 'e' is not valid UTF-8.
        bytes += "Ren\xE9"
                 "e,x\n";
        QBuffer file(&bytes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // beginning gives the encoding and the separator as already settled from the file's first
        // part. The read then goes on from these choices.
        CsvFormat::Table beginning;
        beginning.encoding = QStringLiteral("UTF-8");
        beginning.separator = ',';
        CsvFormat::Table table;
        // A byte that is not UTF-8 does not make the read fail. It is recorded in notUtf8Line and
        // the reading goes on.
        QCOMPARE(CsvFormat::readFile(file, 5, table, beginning, {}, pieceSize),
                 CsvFormat::ReadStatus::Ok);
        QCOMPARE(table.notUtf8Line, qsizetype(kLines + 1));
        // All 301 lines become rows, the line that is not UTF-8 included.
        QCOMPARE(table.rows.rowCount(), qsizetype(kLines + 1));
    }

    void previewOfALargeFileReadsItsFirstLines_data() {
        // tail is appended after several megabytes of good rows. agree is the user's answer to the
        // question asked after OK.
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("question"); // the question after OK
        QTest::addColumn<Rows>("tailRows");    // the rows of the tail that can be read

        // %1 is the line number, %2 the file's native path, and %3 the number of rows that would
        // be added.
        const QString notUtf8 = "Line %1 of \"%2\" is not UTF-8 text like the lines before it: "
                                "each of its characters that is not would be read as "
                                "Windows-1252. Add the %3 rows?";
        const QString openQuote = "Line %1 of \"%2\" opens a quote that never closes, so the rest "
                                  "of the file would be read into one value. Add the %3 rows "
                                  "before that line?";
        // The valid UTF-8 é in "été" is kept, while each lone byte such as E9 or 80 is read as
        // Windows-1252.
        QTest::newRow("not UTF-8 further on, added")
            << QByteArray("Ren\xE9"
                          "e,\x80 5,\xC3\xA9t\xE9,x,y\n")
            << true << notUtf8 << Rows{{"Ren\u00E9e", "\u20AC 5", "\u00E9t\u00E9", "x", "y"}};
        // Even when the user declines, the question counts the tail row among the rows to add.
        QTest::newRow("not UTF-8 further on, cancelled")
            << QByteArray("Ren\xE9"
                          "e,x\n")
            << false << notUtf8 << Rows{{"Ren\u00E9e", "x", "", "", ""}};
        // The quote opens on the tail's first line, so "Last,y" falls inside it and no tail row
        // can be read.
        QTest::newRow("a quote that never closes further on, added")
            << QByteArray("\"Open,x\nLast,y\n") << true << openQuote << Rows{};
        // "Last,y" comes before the open quote, so the test counts it among the rows and moves the
        // fault line down by one.
        QTest::newRow("a quote that never closes further on, cancelled")
            << QByteArray("Last,y\n\"Open,x\n") << false << openQuote << Rows{};
    }

    void previewOfALargeFileReadsItsFirstLines() {
        QFETCH(QByteArray, tail);
        QFETCH(bool, agree);
        QFETCH(QString, question);
        QFETCH(Rows, tailRows);

        // A heading, rows with accents in UTF-8, a few megabytes of rows, then the tail.
        Rows rows{{"Z\u00FCrich", "\u00C9mile", "1", "", ""}};
        // The heading line and the first row, whose accents are UTF-8.
        QByteArray bytes = "Name,Telephone,Street,City,Speciality\nZ\xC3\xBCrich,\xC3\x89mile,1\n";
        // Filled to 3 << 20, that is 3,145,728 bytes. This is far more than the preview reads, so
        // the fault in the tail is beyond it.
        while (bytes.size() < (3 << 20)) {
            // rows already holds one row, so numbering begins at 1.
            const QByteArray n = QByteArray::number(rows.size());
            rows.append({"Row " + n, "555 " + n, "Street " + n, "Town", "Eyes"});
            bytes += "Row " + n + ",555 " + n + ",Street " + n + ",Town,Eyes\n";
        }
        qsizetype faultLine = rows.size() + 2;
        bytes += tail;
        if (tail.startsWith("Last")) {
            rows.append({"Last", "y", "", "", ""});
            ++faultLine;
        }
        // This counts the rows the file holds before the tail's first unreadable line.
        const qsizetype rowsBeforeFault = rows.size();

        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        ScriptedPlatform& user = m_session->user;
        const QString path = writeInput("large.csv", bytes);
        user.fileAnswers << path;
        // The answer to the single question asked after OK.
        user.answers << agree;
        WindowDriver::chooseItem(w, "FileImportRows");

        // The preview came up with the first rows, knowing nothing yet of the fault.
        QCOMPARE(user.previews.size(), 1);
        const ImportPreview& preview = user.previews.first();
        // The preview reflects only the first part of the file. It was shown before the whole file
        // had been read.
        QVERIFY(!preview.wholeFileRead);
        QCOMPARE(preview.unclosedQuoteLine, 0);
        QVERIFY(preview.firstLineIsHeading);
        // firstRows includes the heading line at index 0, so the first data row is at index 1.
        QCOMPARE(preview.firstRows.value(1), rows.first());
        // The row count in the preview is an estimate, and it must fall within a fifth of the true
        // count.
        QVERIFY2(qAbs(preview.rowCount - rows.size()) < rows.size() / 5,
                 qPrintable(QString::number(preview.rowCount)));
        // An estimate, which the heading line does not change.
        QCOMPARE(dialogText(preview, "ImportSummary"),
                 QStringLiteral("About %1 rows will be added.")
                     .arg(QLocale().toString(preview.rowCount)));

        // After OK the whole file was read, and the fault named with its line.
        QVERIFY2(user.messages().isEmpty(), qPrintable(user.messages().join(u'|')));
        // Exactly one question, naming the grouped line number, the native path and the grouped
        // count of rows that can be read.
        QCOMPARE(
            user.questions(),
            QStringList{question.arg(QLocale().toString(faultLine), QDir::toNativeSeparators(path),
                                     QLocale().toString(rowsBeforeFault + tailRows.size()))});
        const Rows before{{"Smith", "555 1234", "High Street 1", "Town", "Eyes"}};
        // When the user declines, nothing is added and the topic file keeps its old bytes.
        if (!agree) {
            QCOMPARE(modelRows(w->model()), before);
            QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
            return;
        }
        // The row count is compared first. The saved file then checks every value.
        QCOMPARE(w->model()->rowCount(), before.size() + rows.size() + tailRows.size());
        QCOMPARE(m_session->savedFile("Doctors.txt"), fileBytesOf(before + rows + tailRows));
    }

    void exportThenImportGivesTheSameRows_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("into"); // the topic imported into: 1 with the same parameter
                                       // names, 2 with others
        const QString tab = "Text, TAB-separated (*.txt *.tsv)";
        // An empty filter leaves the export format as CSV.
        QTest::newRow("CSV") << QString() << "out.csv" << 1;
        QTest::newRow("TAB-separated") << tab << "out.txt" << 1;
        // With no suffix typed, ".csv" is added to the name.
        QTest::newRow("CSV, no suffix typed") << QString() << "out" << 1;
        QTest::newRow("CSV, into a topic with other parameter names")
            << QString() << "out.csv" << 2;
        QTest::newRow("TAB-separated, into a topic with other parameter names")
            << tab << "out.txt" << 2;
    }

    void exportThenImportGivesTheSameRows() {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(int, into);
        // The rows cover a value that begins with a quote, commas, inner quotes, outer spaces,
        // non-Latin text and emoji, empty leading values, text that looks like a formula, and
        // 700,000 quote characters in one value.
        const Rows rows{
            {"Smith", "555 1234", "High Street 1", "Town", "Eyes"},
            {"\"Quoted\" start", "a,b", "say \"x\"", " spaced ", ""},
            {"\u00C9mile \u00D6konom", "\U0001F600", "\u0391\u03B8\u03AE\u03BD\u03B1", ";", "'"},
            {"", "", "", "", "only last"},
            {QString(3000, u'w'), "=1+1", "x", "y", "z"},
            {"a value longer than sixteen bytes, with its comma late",
             "another value of many bytes with a \"quote\" late", "x", "y", "z"},
            {"longer than the export's buffer", QString(700000, u'"'), "", "", "end"},
        };
        // Written before the window opens, so Doctors shows exactly these rows.
        m_session->data.writeFile("Doctors.txt", fileBytesOf(rows));
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        const QString path = m_session->data.configPath() + u'/' + name;
        m_session->user.fileAnswers << path;
        m_session->user.chosenFilter = filter;
        WindowDriver::chooseItem(w, "FileExportRows");
        // The expected file name when ".csv" has been added.
        const QString written = name.contains(u'.') ? path : path + ".csv";
        QVERIFY(QFile::exists(written));
        QVERIFY(m_session->user.messages().isEmpty());

        // The heading line carries the parameter names.
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray exported = file.readAll();
        if (filter.isEmpty()) {
            // A CSV export begins with the UTF-8 byte-order mark and a heading of parameter names
            // ending in CR LF.
            QVERIFY(exported.startsWith("\xEF\xBB\xBFName,Telephone,Street,City,Speciality\r\n"));
            // A spreadsheet's reading of it: Python's csv module.
            if (QStandardPaths::findExecutable("python3").isEmpty())
                QSKIP("python3 is not installed here");
            // Python's csv reader gets the file's path as its first argument. utf-8-sig drops the
            // byte-order mark, and the field size limit is raised because its default is smaller
            // than the 700,000-character value.
            QProcess python;
            python.start("python3",
                         {"-c",
                          "import csv, json, sys\n"
                          "csv.field_size_limit(sys.maxsize)\n"
                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                          "    print(json.dumps(list(csv.reader(f))))\n",
                          written});
            // Allows up to a minute for the large value.
            QVERIFY(python.waitForFinished(60000));
            QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
            const QJsonArray lines =
                QJsonDocument::fromJson(python.readAllStandardOutput()).array();
            // One line for the heading, plus every row.
            QCOMPARE(lines.size(), rows.size() + 1);
            for (int r = 0; r < rows.size(); ++r) {
                QStringList values;
                for (const auto& v : lines[r + 1].toArray())
                    values << v.toString();
                // Each row has to come back value for value, outer spaces and "=1+1" included.
                QCOMPARE(values, rows[r]);
            }
        } else {
            // A TAB export has no byte-order mark and ends its lines in LF.
            QVERIFY(exported.startsWith("Name\tTelephone\tStreet\tCity\tSpeciality\n"));
        }

        // Into the empty topic: the same file, byte for byte.
        QVERIFY(w->ShowTopics);
        // Clicking ShowTopics goes back to the topics, from where the other topic is opened.
        QTest::mouseClick(w->ShowTopics, Qt::LeftButton);
        Window2* empty = ProgramSession::openTopic(into);
        QVERIFY(empty);
        // init writes no file for Empty or Books, so the target topic starts with no rows.
        QCOMPARE(empty->model()->rowCount(), 0);
        m_session->user.fileAnswers << written;
        WindowDriver::chooseItem(empty, "FileImportRows");
        // The exported heading is guessed as a heading, so it is not imported as a row.
        QCOMPARE(m_session->user.previews.last().firstLineIsHeading, true);
        // Books has other parameter names, but the values still land in column order and give the
        // same file.
        QCOMPARE(m_session->savedFile(into == 1 ? "Empty.txt" : "Books.txt"), fileBytesOf(rows));
    }

    void exportTopicsInTheOrderShown() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        // The topics are sorted by name, which differs from their order in kTopics.
        topics->model()->sort(0, Qt::AscendingOrder);
        const QString path = m_session->data.configPath() + "/topics.csv";
        m_session->user.fileAnswers << path;
        WindowDriver::chooseItem(topics, "FileExportTopics");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The rows follow the sorted view: Books, Doctors, Empty. The trailing TAB in kTopics
        // gives no sixth column.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFTopic,Col 1,Col 2,Col 3,Col 4,Col 5\r\n"
                                            "Books,Title,Author,Year,Shelf,Notes\r\n"
                                            "Doctors,Name,Telephone,Street,City,Speciality\r\n"
                                            "Empty,Name,Telephone,Street,City,Speciality\r\n"));
    }

    void exportThatCannotBeWrittenSaysSo() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        // The folder does not exist, so the file cannot be created.
        m_session->user.fileAnswers << m_session->data.configPath() + "/no such folder/out.csv";
        WindowDriver::chooseItem(w, "FileExportRows");
        QCOMPARE(m_session->user.messages().size(), 1);
        // The one message must begin with these words.
        QVERIFY(m_session->user.messages().first().startsWith("The rows could not be exported"));
    }
};

// Runs every private slot as a test, with init and cleanup around each one.
QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
