#include "formats/helptext.h"

#include <QStringView>

#include <string_view>

namespace HelpText {
namespace {
struct Section {
    std::u16string_view heading;
    std::u16string_view paragraph;
};

// Each paragraph is a run of sentences. Every sentence begins a literal of its own, with a space
// before it unless it is the first; a long one runs on over more literals. To add a sentence,
// add its literals to its section's paragraph; the heading ranges follow by themselves. Every fact
// stated here must stay true of the program: the limits of the fields, the Shift key, the shortcuts
// as they appear in the menus, what is saved.
constexpr std::array<Section, kSectionCount> kSections{{
    {u"Introduction:",
     u"Notara 2 helps you keep track of almost any subject, a specific topic, that five "
     u"parameters can describe."
     u" You name the topic and its five parameters once; the topic then holds a table with one "
     u"row for each thing you keep track of, as many rows as you like."
     u" Once it is installed, Notara 2 is in the Office section of your applications menu; in a "
     u"terminal, \"notara2 --help\" lists its options."},
    {u"Topics Window:",
     u"The Topics window holds any number of topics in a table of six columns, one row per "
     u"topic: the topic's name and the names of up to five parameters (categories)."
     u" To add a topic, type its name into the first field and the parameter names into fields "
     u"two to six, then click \"Add Topic\"."
     u" Each field takes at most 15 characters, and no two topics may have the same name."
     u" An emoji or a letter with its accents counts as one character, and a longer name read "
     u"from the topics file is shown and kept whole."
     u" A topic's name cannot hold \"/\", \"\\\" or an invisible control character, because it "
     u"also names the file of the topic's rows."
     u" To change a topic, click its row, edit the fields below the table and click \"Update\"; "
     u"a new name is confirmed with you before the topic and its rows take it."
     u" To delete a topic with its rows, click its row and click \"Delete\"; you are asked to "
     u"confirm, unless you hold down the Shift key while you click \"Delete\"."
     u" You can drag a topic's row to another place in the list."
     u" In the list, Delete does what \"Delete\" does (Shift+Delete without the question), and "
     u"Return or Enter opens the selected topic as \"Use\" does."
     u" Edit > Undo (Ctrl+Z), while no field has the focus or right after a change, takes back "
     u"your last change to the list, step after step, and the items at the end of the Edit menu "
     u"name it: \"Undo Delete Topic\", \"Redo Sort by Topic\" and so on; Redo (Ctrl+Shift+Z or "
     u"Ctrl+Y) brings a step back again. Each step is saved at once, like every change."
     u" A deleted topic's rows file goes to your desktop's trash, or, where there is none, to "
     u"the folder \"Deleted\" in the data folder, and Undo brings it back; a renamed topic's rows "
     u"file follows its name back and forth."
     u" The steps belong to the window: they are gone once another topic opens, and when "
     u"another program's change to the file is loaded."},
    {u"Specific Topic Window:",
     u"Select a topic's row and click \"Use\", or double-click the row: the Topics window closes "
     u"and the Specific Topic window opens."
     u" Its title is the topic's name, and its table of five columns is headed by the topic's "
     u"parameter names (columns 2 to 6 of the Topics window)."
     u" To add a row, fill in the fields and click \"Add Row\"; a row needs something in its "
     u"first field."
     u" Fields 1, 2, 4 and 5 take at most 30 characters, field 3 at most 80."
     u" A value cannot hold a tab or a line break: one that is pasted in becomes a space."
     u" Rows are changed and deleted as in the Topics window: click a row, then edit the fields "
     u"and click \"Update\", which asks you to confirm, or click \"Delete\", which asks too "
     u"unless you hold down the Shift key."
     u" Delete, Shift+Delete, Edit > Undo and Redo work here as in the Topics window, for every "
     u"change of the rows: adding, changing, deleting, sorting and importing them."
     u" File > \"Import Rows...\" adds the rows of a CSV or tab-separated file after showing you "
     u"the first of them."
     u" The file's first line counts as a line of headings, not a row, when its values are all "
     u"filled in, all different, and none of them appears again further down its column; you can "
     u"change that in the preview before anything is added."
     u" Undo takes the rows of an import (File > \"Import Rows...\") away again in one step."
     u" Click \"Topics\" to go back to the Topics window; closing this window ends Notara 2."},
    {u"Examples:",
     u"A topic Doctors could have the parameters Name, Telephone, Street Address, City and "
     u"Speciality, and a topic Medicines the parameters Name, Dosage per Day, Rx or OTC "
     u"(prescription or over the counter), Purpose and Miscellaneous."
     u" Later you might add a third topic, Contractors, and fill in its window with the people "
     u"who work on your house."},
    {u"Sorting:",
     u"Every column of both windows can be sorted on its own: click the column's heading to sort "
     u"the table by that column in ascending order (A to Z), and click the same heading again "
     u"for descending order (Z to A)."
     u" The order is the one people read in: capitals and small letters count alike, a letter "
     u"with an accent stands beside the plain letter (\u00E9 beside e, \u00F8 beside o), a "
     u"number counts by its value, so \"Room 9\" comes before \"Room 10\", and rows that "
     u"sort as equal keep their order."
     u" A table is saved in the order in which it is shown."
     u" Edit > Find... (Ctrl+F) shows a bar below the buttons: the table then shows only the "
     u"rows in which some value contains the text you type, whatever its letter case and "
     u"accents, and the bar says how many of all the rows show. Letters compare as in sorting: "
     u"\"strasse\" finds Straße, \"lodz\" finds Łódź and \"oe\" finds œ."
     u" Adding, changing, deleting, sorting, printing and exporting then work on the rows shown, "
     u"every row is still saved, and topics cannot be dragged; a row you add or change stays in "
     u"sight until you change the text, and the bar counts it as new. Escape or the bar's close "
     u"button shows every row again."
     u" In a table, the arrow keys, Home, End, Page Up and Page Down move the selection, Ctrl+C "
     u"copies the selected row as tab-separated text, and a value cut short with \"…\" "
     u"shows whole when the mouse pointer rests on it."},
    {u"Printing:",
     u"File > \"Print Information\" prints the table of the Topics window or of the Specific "
     u"Topic window, whichever you are in."
     u" File > \"Print Help\" prints this help text; in the Topics window and in this window, "
     u"Ctrl+P does the same."},
    {u"Window Sizing:",
     u"The height of both main windows can be changed by dragging the window's lower right "
     u"corner; their width stays as it is."
     u" While the find bar shows, a window is taller by the bar's height; the size saved is "
     u"that without it."},
    {u"Data:",
     u"The position and size of both main windows are saved, and so are the topics and the rows "
     u"of each topic: all of it is there again the next time you start Notara 2."
     u" Every change goes to its file at once, in the background, within a second: a row or "
     u"topic you add, change, delete, drag, sort or import is safe even if the computer stops "
     u"a moment later. A topic you rename takes its rows file along in one step, so the two "
     u"always agree."
     u" Everything is kept in plain text files in the folder \"Notara 2\" of your configuration "
     u"folder (usually ~/.config/Notara 2): the topics in notaratopics.txt, each topic's rows in "
     u"a file named after the topic, and the window positions in notara2.txt."
     u" The files are UTF-8 text; where a file edited with another program holds characters in "
     u"the Windows-1252 (Latin-1) encoding, each is read as the character it stands for and "
     u"saved again as UTF-8."
     u" Other programs may change these files while Notara 2 is open, and what they write is "
     u"never overwritten unasked: when you have changed nothing in the window, their change shows "
     u"there at once; when both of you changed a file, Notara 2 merges the two row by row: a row "
     u"either side added, changed or deleted is added, changed or deleted, your order stays, and "
     u"\"Rows changed by another program were merged\" shows for a moment in the title. A row "
     u"that both changed in different ways is kept in both versions, a message names it, and the "
     u"other program's whole file also goes into the folder \"Conflicts\" there, named with the "
     u"time. Only when the other version holds no rows that Notara 2 can read does it ask whether "
     u"to keep both, to use the other version or to save nothing for now; the version that gives "
     u"way goes into \"Conflicts\"."
     u" A copy that a sync tool leaves beside a file (\"Doctors (conflicted copy ...).txt\", "
     u"\"Doctors.sync-conflict-....txt\") is offered when the topic opens or the copy appears: "
     u"Merge adds every row of the copy that the topic lacks and moves the copy to \"Conflicts\"; "
     u"Not Now asks again next time. A window that becomes active looks at its file, so that "
     u"changes made on another computer show even where the folder tells nothing."
     u" A file that another program removed is written again when Notara 2 next saves it."
     u" What you type into this help text is not saved, and neither is a find."},
    {u"Icon Credit:",
     u"The icon of Notara 2, a card index, was drawn for this program by the Notara 2 project "
     u"and comes from its own sources (data/icons/notara2.svg), not from a picture library."},
}};

constexpr bool isOneLine(std::u16string_view s) {
    return s.find(u'\n') == s.npos && s.find(u'\r') == s.npos;
}

constexpr bool wellFormed() {
    for (const Section& section : kSections) {
        if (section.heading.size() < 2 || section.heading.back() != u':' ||
            !isOneLine(section.heading))
            return false;
        if (section.paragraph.empty() || !isOneLine(section.paragraph) ||
            section.paragraph.front() == u' ' || section.paragraph.back() == u' ')
            return false;
    }
    return true;
}
static_assert(wellFormed(), "each heading ends with a colon; each paragraph is one line");

constexpr std::u16string_view kLineBreak = u"\n";

constexpr std::array<Range, kSectionCount> computeHeadingRanges() {
    std::array<Range, kSectionCount> ranges{};
    int start = 0;
    for (int i = 0; i < kSectionCount; ++i) {
        const Section& section = kSections[i];
        ranges[i] = {start, int(section.heading.size())};
        // heading, line break, paragraph, then the empty line before the next heading
        start += int(section.heading.size() + kLineBreak.size() + section.paragraph.size() +
                     2 * kLineBreak.size());
    }
    return ranges;
}

constexpr std::array<Range, kSectionCount> kHeadingRanges = computeHeadingRanges();

QStringView view(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size()));
}
} // namespace

QString text() {
    QString all;
    for (int i = 0; i < kSectionCount; ++i) {
        if (i > 0) {
            all += view(kLineBreak);
            all += view(kLineBreak);
        }
        all += view(kSections[i].heading);
        all += view(kLineBreak);
        all += view(kSections[i].paragraph);
    }
    return all;
}

const std::array<Range, kSectionCount>& headingRanges() {
    return kHeadingRanges;
}
} // namespace HelpText
