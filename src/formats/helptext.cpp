/*
 * Builds the Help window's text from nine translatable sections and tells where each heading lies
 * in it. The English headings and paragraphs sit in kSections, marked with QT_TRANSLATE_NOOP so
 * that translation tools collect them under the "HelpText" context. At run time, text() and
 * headingRanges() both pass every literal through translated() with that same context. text()
 * joins the sections with one line break after a heading and an empty line between sections.
 * headingRanges() walks that same layout by length alone, so the two agree only while they share
 * it. A compile-time check holds the English literals to the shape the layout assumes.
 */
#include "formats/helptext.h"

#include <QCoreApplication>

#include <string_view>

namespace HelpText {
namespace {
// The English text, UTF-8; text() shows it in the user's language where a translation exists.
struct Section {
    // The untranslated source literal. It is the key under which a translation is looked up, and
    // the text shown when none is installed.
    const char* heading;
    // Adjacent literals are joined by the compiler into this one string. The leading space of
    // every literal after the first is what separates its sentence from the one before.
    const char* paragraph;
};

// Each paragraph is a run of sentences. Every sentence begins a literal of its own, with a space
// before it unless it is the first; a long one runs on over more literals. To add a sentence,
// add its literals to its section's paragraph; the heading ranges follow by themselves. Every fact
// stated here must stay true of the program: the limits of the fields, the Shift key, the shortcuts
// as they appear in the menus, what is saved.
constexpr std::array<Section, kSectionCount> kSections{{
    {QT_TRANSLATE_NOOP("HelpText", "Introduction:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "Notara 2 helps you keep track of almost any subject, a specific topic, that five "
         "parameters can describe."
         " You name the topic and its five parameters once; the topic then holds a table with one "
         "row for each thing you keep track of, as many rows as you like."
         " Once it is installed, Notara 2 is in the Office section of your applications menu; in a "
         "terminal, \"notara2 --help\" lists its options.")},
    {QT_TRANSLATE_NOOP("HelpText", "Topics Window:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "The Topics window holds any number of topics in a table of six columns, one row per "
         "topic: the topic's name and the names of up to five parameters (categories)."
         " To add a topic, type its name into the first field and the parameter names into fields "
         "two to six, then click \"Add Topic\"."
         " Each field takes at most 15 characters, and no two topics may have the same name."
         " An emoji or a letter with its accents counts as one character, and a longer name read "
         "from the topics file is shown and kept whole."
         " A topic's name cannot hold \"/\", \"\\\" or an invisible control character, because it "
         "also names the file of the topic's rows."
         " To change a topic, click its row, edit the fields below the table and click \"Update\"; "
         "a new name is confirmed with you before the topic and its rows take it."
         " To delete a topic with its rows, click its row and click \"Delete\"; you are asked to "
         "confirm, unless you hold down the Shift key while you click \"Delete\"."
         " You can drag a topic's row to another place in the list."
         " In the list, Delete does what \"Delete\" does (Shift+Delete without the question), and "
         "Return or Enter opens the selected topic as \"Use\" does."
         " Edit > Undo (Ctrl+Z), while no field has the focus or right after a change, takes back "
         "your last change to the list, step after step, and the items at the end of the Edit menu "
         "name it: \"Undo Delete Topic\", \"Redo Sort by Topic\" and so on; Redo (Ctrl+Shift+Z or "
         "Ctrl+Y) brings a step back again. Each step is saved at once, like every change."
         " A deleted topic's rows file goes to your desktop's trash, or, where there is none, to "
         "the folder \"Deleted\" in the data folder, and Undo brings it back; a renamed topic's "
         "rows "
         "file follows its name back and forth."
         " The steps belong to the window: they are gone once another topic opens, and when "
         "another program's change to the file is loaded.")},
    {QT_TRANSLATE_NOOP("HelpText", "Specific Topic Window:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "Select a topic's row and click \"Use\", or double-click the row: the Topics window "
         "closes "
         "and the Specific Topic window opens."
         " Its title is the topic's name, and its table of five columns is headed by the topic's "
         "parameter names (columns 2 to 6 of the Topics window)."
         " To add a row, fill in the fields and click \"Add Row\"; a row needs something in its "
         "first field."
         " Fields 1, 2, 4 and 5 take at most 30 characters, field 3 at most 80."
         " A value cannot hold a tab or a line break: one that is pasted in becomes a space."
         " Rows are changed and deleted as in the Topics window: click a row, then edit the fields "
         "and click \"Update\", which asks you to confirm, or click \"Delete\", which asks too "
         "unless you hold down the Shift key."
         " Delete, Shift+Delete, Edit > Undo and Redo work here as in the Topics window, for every "
         "change of the rows: adding, changing, deleting, sorting and importing them."
         " File > \"Import Rows...\" adds the rows of a CSV or tab-separated file after showing "
         "you "
         "the first of them."
         " The file's first line counts as a line of headings, not a row, when its values are all "
         "filled in, all different, and none of them appears again further down its column; you "
         "can "
         "change that in the preview before anything is added."
         " Undo takes the rows of an import (File > \"Import Rows...\") away again in one step."
         " Click \"Topics\" to go back to the Topics window; closing this window ends Notara 2.")},
    {QT_TRANSLATE_NOOP("HelpText", "Examples:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "A topic Doctors could have the parameters Name, Telephone, Street Address, City and "
         "Speciality, and a topic Medicines the parameters Name, Dosage per Day, Rx or OTC "
         "(prescription or over the counter), Purpose and Miscellaneous."
         " Later you might add a third topic, Contractors, and fill in its window with the people "
         "who work on your house.")},
    {QT_TRANSLATE_NOOP("HelpText", "Sorting:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "Every column of both windows can be sorted on its own: click the column's heading to "
         "sort "
         "the table by that column in ascending order (A to Z), and click the same heading again "
         "for descending order (Z to A)."
         " The order is the one people read in: capitals and small letters count alike, a letter "
         "with an accent stands beside the plain letter (é beside e, ø beside o), a "
         "number counts by its value, so \"Room 9\" comes before \"Room 10\", and rows that "
         "sort as equal keep their order."
         " A table is saved in the order in which it is shown."
         " Edit > Find... (Ctrl+F) shows a bar below the buttons: the table then shows only the "
         "rows in which some value contains the text you type, whatever its letter case and "
         "accents, and the bar says how many of all the rows show. Letters compare as in sorting: "
         "\"strasse\" finds Straße, \"lodz\" finds Łódź and \"oe\" finds œ."
         " Adding, changing, deleting, sorting, printing and exporting then work on the rows "
         "shown, "
         "every row is still saved, and topics cannot be dragged; a row you add or change stays in "
         "sight until you change the text, and the bar counts it as new. Escape or the bar's close "
         "button shows every row again."
         " In a table, the arrow keys, Home, End, Page Up and Page Down move the selection, Ctrl+C "
         "copies the selected row as tab-separated text, and a value cut short with \"…\" "
         "shows whole when the mouse pointer rests on it.")},
    {QT_TRANSLATE_NOOP("HelpText", "Printing:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "File > \"Print Information\" prints the table of the Topics window or of the Specific "
         "Topic window, whichever you are in."
         " File > \"Print Help\" prints this help text; in the Topics window and in this window, "
         "Ctrl+P does the same.")},
    {QT_TRANSLATE_NOOP("HelpText", "Window Sizing:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "The height of both main windows can be changed by dragging the window's lower right "
         "corner; their width stays as it is."
         " While the find bar shows, a window is taller by the bar's height; the size saved is "
         "that without it.")},
    {QT_TRANSLATE_NOOP("HelpText", "Data:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "The position and size of both main windows are saved, and so are the topics and the rows "
         "of each topic: all of it is there again the next time you start Notara 2."
         " Every change goes to its file at once, in the background, within a second: a row or "
         "topic you add, change, delete, drag, sort or import is safe even if the computer stops "
         "a moment later. A topic you rename takes its rows file along in one step, so the two "
         "always agree."
         " Everything is kept in plain text files in the folder \"Notara 2\" of your configuration "
         "folder (usually ~/.config/Notara 2): the topics in notaratopics.txt, each topic's rows "
         "in "
         "a file named after the topic, and the window positions in notara2.txt."
         " The files are UTF-8 text; where a file edited with another program holds characters in "
         "the Windows-1252 (Latin-1) encoding, each is read as the character it stands for and "
         "saved again as UTF-8."
         " Other programs may change these files while Notara 2 is open, and what they write is "
         "never overwritten unasked: when you have changed nothing in the window, their change "
         "shows "
         "there at once; when both of you changed a file, Notara 2 merges the two row by row: a "
         "row either side added, changed or deleted is added, changed or deleted, your order "
         "stays, and \"Rows changed by another program were merged\" shows for a moment in the "
         "title. A row that both changed in different ways is kept in both versions, a message "
         "names it, and the other program's whole file also goes into the folder \"Conflicts\" "
         "there, named with the time. Only when the other version holds no rows that Notara 2 "
         "can read does it ask whether to keep both, to use the other version or to save nothing "
         "for now; the version that gives way goes into \"Conflicts\"."
         " A copy that a sync tool leaves beside a file (\"Doctors (conflicted copy ...).txt\", "
         "\"Doctors.sync-conflict-....txt\") is offered when the topic opens or the copy appears: "
         "Merge adds every row of the copy that the topic lacks and moves the copy to "
         "\"Conflicts\"; Not Now asks again next time. A window that becomes active looks at its "
         "file, so that changes made on another computer show even where the folder tells "
         "nothing."
         " A file that another program removed is written again when Notara 2 next saves it."
         " What you type into this help text is not saved, and neither is a find.")},
    {QT_TRANSLATE_NOOP("HelpText", "Icon Credit:"),
     QT_TRANSLATE_NOOP(
         "HelpText",
         "The icon of Notara 2, a card index, was drawn for this program by the Notara 2 project "
         "and comes from its own sources (data/icons/notara2.svg), not from a picture library.")},
}};

// Being constexpr, this runs inside the static_assert below. A CR or LF typed into a section
// therefore stops the build instead of splitting a heading or paragraph over two lines of the
// shown text.
constexpr bool isOneLine(std::string_view s) {
    return s.find('\n') == s.npos && s.find('\r') == s.npos;
}

// Checks every section in order and fails on the first that breaks a rule. A heading needs at
// least one character before its closing colon, so "Data:" passes and ":" alone fails.
constexpr bool wellFormed() {
    for (const Section& section : kSections) {
        const std::string_view heading = section.heading;
        const std::string_view paragraph = section.paragraph;
        if (heading.size() < 2 || heading.back() != ':' || !isOneLine(heading))
            return false;
        // A paragraph must not be empty, must be one line and must not begin or end with a space.
        // The joining in text() supplies the only characters between a heading, its paragraph and
        // the next section.
        if (paragraph.empty() || !isOneLine(paragraph) || paragraph.front() == ' ' ||
            paragraph.back() == ' ')
            return false;
    }
    return true;
}
// Evaluated while compiling, so a malformed section is a build error. Only the English source
// literals are checked: translations are looked up at run time and pass no such test.
static_assert(wellFormed(), "each heading ends with a colon; each paragraph is one line");

// Looks up `source` under "HelpText", the context the QT_TRANSLATE_NOOP markers name; a different
// context here would find no translation. With no matching translation installed, the English
// literal itself comes back, converted from UTF-8.
QString translated(const char* source) {
    return QCoreApplication::translate("HelpText", source);
}
} // namespace

// Joins the sections in order: heading, one '\n', paragraph. With the two sections "A:"/"x." and
// "B:"/"y." the result is "A:\nx.\n\nB:\ny.", which is twelve UTF-16 units.
QString text() {
    QString all;
    for (int i = 0; i < kSectionCount; ++i) {
        // The empty line goes before every section but the first, not after each one, so the text
        // neither starts nor ends with a line break.
        if (i > 0)
            all += QLatin1String("\n\n");
        // Each section is translated afresh here and again in headingRanges(). Both rely on the
        // lookup giving the same string each time.
        all += translated(kSections[i].heading);
        all += QLatin1Char('\n');
        all += translated(kSections[i].paragraph);
    }
    return all;
}

// Derives the offsets from the lengths of the translated strings rather than by searching text().
// It follows text()'s layout exactly: each section takes heading + 1 + paragraph + 2 units. For
// "A:"/"x." and "B:"/"y." the ranges are {0, 2} and {7, 2}, since 0 + 2 + 1 + 2 + 2 = 7, and
// position 7 of text() is the "B".
std::array<Range, kSectionCount> headingRanges() {
    std::array<Range, kSectionCount> ranges{};
    // The offset of the current heading. It starts at 0 because text() begins directly with the
    // first heading, with no line break before it.
    int start = 0;
    for (int i = 0; i < kSectionCount; ++i) {
        // QString::size() counts UTF-16 units, the units of a QTextDocument position. A two-unit
        // emoji in a translation is therefore counted as the document counts it.
        const qsizetype heading = translated(kSections[i].heading).size();
        // Range holds ints, so the qsizetype lengths are narrowed here.
        ranges[i] = {start, int(heading)};
        // heading, line break, paragraph, then the empty line before the next heading
        start += int(heading + 1 + translated(kSections[i].paragraph).size() + 2);
    }
    // After the last section, `start` has been moved past the end of text(). That value is never
    // stored in any range.
    return ranges;
}
} // namespace HelpText
