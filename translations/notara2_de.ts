<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Sr. Beta Tester</source>
        <translation>Sr. Betatester</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>E-Mail an Autor</translation>
    </message>
    <message>
        <source>Visit Web Site</source>
        <translation>Zur Website</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Notara 2 could not start an e-mail program.  The address %1 is on the clipboard, so that you can paste it into one.</source>
        <translation>Notara 2 konnte kein E-Mail-Programm starten.  Die Adresse %1 liegt in der Zwischenablage, sodass Sie sie in eines einfügen können.</translation>
    </message>
    <message>
        <source>Notara 2 could not start a web browser.  The address %1 is on the clipboard, so that you can paste it into one.</source>
        <translation>Notara 2 konnte keinen Webbrowser starten.  Die Adresse %1 liegt in der Zwischenablage, sodass Sie sie in einen einfügen können.</translation>
    </message>
    <message>
        <source>Starts an e-mail to the author</source>
        <translation>Beginnt eine E-Mail an den Autor</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site in the web browser</source>
        <translation>Öffnet die Website des Herstellers im Webbrowser</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Notara 2 is already running.  This copy will close, so that the two cannot overwrite each other&apos;s files.</source>
        <translation>Notara 2 läuft bereits.  Diese Kopie wird beendet, damit die beiden nicht gegenseitig ihre Dateien überschreiben.</translation>
    </message>
    <message>
        <source>Notara 2 cannot keep its data in the folder &quot;%1&quot;: %2.  This copy will close.</source>
        <translation>Notara 2 kann seine Daten nicht im Ordner „%1“ ablegen: %2.  Diese Kopie wird beendet.</translation>
    </message>
    <message>
        <source>that name belongs to a file, not a folder</source>
        <translation>dieser Name gehört zu einer Datei, nicht zu einem Ordner</translation>
    </message>
    <message>
        <source>it cannot be made, because &quot;%1&quot; is a file, not a folder</source>
        <translation>er kann nicht angelegt werden, weil „%1“ eine Datei ist, kein Ordner</translation>
    </message>
    <message>
        <source>it cannot be made, because there is no permission to write in &quot;%1&quot;</source>
        <translation>er kann nicht angelegt werden, weil in „%1“ keine Schreibberechtigung besteht</translation>
    </message>
    <message>
        <source>there is no permission to write in it</source>
        <translation>es besteht keine Schreibberechtigung darin</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The Topic must have a name!</source>
        <translation>Das Thema muss einen Namen haben!</translation>
    </message>
    <message>
        <source>Sorry, a Topic&apos;s name cannot contain control characters (invisible codes such as NUL or DEL)!</source>
        <translation>Leider darf der Name eines Themas keine Steuerzeichen enthalten (unsichtbare Codes wie NUL oder DEL)!</translation>
    </message>
    <message>
        <source>Sorry, a Topic&apos;s name cannot contain &quot;/&quot; or &quot;\&quot;!</source>
        <translation>Leider darf der Name eines Themas weder „/“ noch „\“ enthalten!</translation>
    </message>
    <message>
        <source>Sorry, that name belongs to a file of Notara 2 itself!  Try another name.</source>
        <translation>Leider gehört dieser Name zu einer Datei von Notara 2 selbst!  Versuchen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Sorry, that Topic&apos;s name is too long for a file name!</source>
        <translation>Leider ist der Name dieses Themas zu lang für einen Dateinamen!</translation>
    </message>
    <message>
        <source>Sorry, sync tools name their conflict copies that way!  Try another name.</source>
        <translation>Leider benennen Synchronisationsprogramme ihre Konfliktkopien so!  Versuchen Sie einen anderen Namen.</translation>
    </message>
</context>
<context>
    <name>DeletedFiles</name>
    <message>
        <source>a file named &quot;%1&quot; exists now</source>
        <translation>eine Datei namens „%1“ existiert jetzt</translation>
    </message>
</context>
<context>
    <name>FileKeeper</name>
    <message>
        <source>Another program has removed or renamed &quot;%1&quot;.  Notara 2 has saved %2 to it again.</source>
        <translation>Ein anderes Programm hat „%1“ entfernt oder umbenannt.  Notara 2 hat %2 erneut darin gespeichert.</translation>
    </message>
    <message>
        <source>the file has gone</source>
        <translation>die Datei ist verschwunden</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be made</source>
        <translation>der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Another program has changed &quot;%1&quot; since Notara 2 last read or saved it, and you have changed %2 here as well.

Keep Both saves your version under this name and moves the other program&apos;s version to the folder &quot;%3&quot;.  Use the Other Version shows the other program&apos;s version and moves yours to that folder instead.  Cancel saves nothing now.</source>
        <translation>Ein anderes Programm hat „%1“ geändert, seit Notara 2 die Datei zuletzt gelesen oder gespeichert hat, und Sie haben %2 hier ebenfalls geändert.

Beide behalten speichert Ihre Version unter diesem Namen und verschiebt die Version des anderen Programms in den Ordner „%3“.  Andere Version verwenden zeigt die Version des anderen Programms und verschiebt stattdessen Ihre in diesen Ordner.  Abbrechen speichert jetzt nichts.</translation>
    </message>
    <message>
        <source>your version could not be set aside in &quot;%1&quot; (%2)</source>
        <translation>Ihre Version konnte nicht in „%1“ beiseitegelegt werden (%2)</translation>
    </message>
    <message>
        <source>the other version could not be set aside in &quot;%1&quot; (%2)</source>
        <translation>die andere Version konnte nicht in „%1“ beiseitegelegt werden (%2)</translation>
    </message>
    <message>
        <source>Rows changed by another program were merged</source>
        <translation>Von einem anderen Programm geänderte Zeilen wurden zusammengeführt</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>%1 (deleted on one side, changed on the other)</source>
        <translation>%1 (auf einer Seite gelöscht, auf der anderen geändert)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Another program has changed &quot;%1&quot; while you changed %2 here, and both changed the same rows in different ways.  Notara 2 has merged the two and kept both versions of these rows:

%3

The other program&apos;s version is also in the folder &quot;%4&quot;.</source>
        <translation>Ein anderes Programm hat „%1“ geändert, während Sie hier %2 geändert haben, und beide haben dieselben Zeilen verschieden geändert.  Notara 2 hat beides zusammengeführt und beide Fassungen dieser Zeilen behalten:

%3

Die Version des anderen Programms liegt außerdem im Ordner „%4“.</translation>
    </message>
    <message>
        <source>another program changed it meanwhile</source>
        <translation>ein anderes Programm hat sie inzwischen geändert</translation>
    </message>
    <message>
        <source>the copy &quot;%1&quot; has gone</source>
        <translation>die Kopie „%1“ ist nicht mehr da</translation>
    </message>
    <message>
        <source>the copy could not be moved to &quot;%1&quot; (%2)</source>
        <translation>die Kopie konnte nicht nach „%1“ verschoben werden (%2)</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>End the find and show every row</source>
        <translation>Suche beenden und alle Zeilen zeigen</translation>
    </message>
    <message>
        <source>%1 of %2 rows</source>
        <translation>%1 von %2 Zeilen</translation>
    </message>
    <message>
        <source>, %1 new</source>
        <translation>, %1 neu</translation>
    </message>
    <message>
        <source>Shows only the rows that hold this text</source>
        <translation>Zeigt nur die Zeilen, die diesen Text enthalten</translation>
    </message>
    <message>
        <source>End the find</source>
        <translation>Suche beenden</translation>
    </message>
    <message>
        <source>Shows every row again</source>
        <translation>Zeigt wieder alle Zeilen</translation>
    </message>
    <message>
        <source>Loading… %1%</source>
        <translation>Wird geladen… %1 %</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Notara 2 Help</source>
        <translation>Notara 2 Hilfe</translation>
    </message>
    <message>
        <source>Start: %1 Length: %2</source>
        <translation>Anfang: %1 Länge: %2</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>How to use Notara 2</source>
        <translation>Wie man Notara 2 benutzt</translation>
    </message>
    <message>
        <source>Selection report</source>
        <translation>Auswahlbericht</translation>
    </message>
    <message>
        <source>Tells where the selection in the help text starts and how long it is</source>
        <translation>Sagt, wo die Auswahl im Hilfetext beginnt und wie lang sie ist</translation>
    </message>
</context>
<context>
    <name>HelpPrintLayout</name>
    <message>
        <source>page </source>
        <translation>Seite </translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>Introduction:</source>
        <translation>Einführung:</translation>
    </message>
    <message>
        <source>Notara 2 helps you keep track of almost any subject, a specific topic, that five parameters can describe. You name the topic and its five parameters once; the topic then holds a table with one row for each thing you keep track of, as many rows as you like. Once it is installed, Notara 2 is in the Office section of your applications menu; in a terminal, &quot;notara2 --help&quot; lists its options.</source>
        <translation>Notara 2 hilft Ihnen, fast jedes Thema im Blick zu behalten, das sich mit fünf Merkmalen beschreiben lässt. Sie benennen das Thema und seine fünf Merkmale einmal; das Thema enthält dann eine Tabelle mit einer Zeile für jede Sache, die Sie verfolgen, mit so vielen Zeilen, wie Sie möchten. Nach der Installation steht Notara 2 im Bereich Büro Ihres Anwendungsmenüs; in einem Terminal zeigt „notara2 --help“ seine Optionen.</translation>
    </message>
    <message>
        <source>Topics Window:</source>
        <translation>Themenfenster:</translation>
    </message>
    <message>
        <source>The Topics window holds any number of topics in a table of six columns, one row per topic: the topic&apos;s name and the names of up to five parameters (categories). To add a topic, type its name into the first field and the parameter names into fields two to six, then click &quot;Add Topic&quot;. Each field takes at most 15 characters, and no two topics may have the same name. An emoji or a letter with its accents counts as one character, and a longer name read from the topics file is shown and kept whole. A topic&apos;s name cannot hold &quot;/&quot;, &quot;\&quot; or an invisible control character, because it also names the file of the topic&apos;s rows. To change a topic, click its row, edit the fields below the table and click &quot;Update&quot;; a new name is confirmed with you before the topic and its rows take it. To delete a topic with its rows, click its row and click &quot;Delete&quot;; you are asked to confirm, unless you hold down the Shift key while you click &quot;Delete&quot;. You can drag a topic&apos;s row to another place in the list. In the list, Delete does what &quot;Delete&quot; does (Shift+Delete without the question), and Return or Enter opens the selected topic as &quot;Use&quot; does. Edit &gt; Undo (Ctrl+Z), while no field has the focus or right after a change, takes back your last change to the list, step after step, and the items at the end of the Edit menu name it: &quot;Undo Delete Topic&quot;, &quot;Redo Sort by Topic&quot; and so on; Redo (Ctrl+Shift+Z or Ctrl+Y) brings a step back again. Each step is saved at once, like every change. A deleted topic&apos;s rows file goes to your desktop&apos;s trash, or, where there is none, to the folder &quot;Deleted&quot; in the data folder, and Undo brings it back; a renamed topic&apos;s rows file follows its name back and forth. The steps belong to the window: they are gone once another topic opens, and when another program&apos;s change to the file is loaded.</source>
        <translation>Das Themenfenster enthält beliebig viele Themen in einer Tabelle mit sechs Spalten, eine Zeile je Thema: der Name des Themas und die Namen von bis zu fünf Merkmalen (Kategorien). Um ein Thema hinzuzufügen, geben Sie seinen Namen in das erste Feld und die Namen der Merkmale in die Felder zwei bis sechs ein und klicken dann auf „Neues Thema“. Jedes Feld nimmt höchstens 15 Zeichen auf, und keine zwei Themen dürfen denselben Namen haben. Ein Emoji oder ein Buchstabe mit seinen Akzenten zählt als ein Zeichen, und ein längerer Name aus der Themendatei wird ganz gezeigt und behalten. Der Name eines Themas darf weder „/“, „\“ noch ein unsichtbares Steuerzeichen enthalten, weil er auch die Datei mit den Zeilen des Themas benennt. Um ein Thema zu ändern, klicken Sie auf seine Zeile, bearbeiten die Felder unter der Tabelle und klicken auf „Ändern“; ein neuer Name wird mit Ihnen bestätigt, bevor das Thema und seine Zeilen ihn annehmen. Um ein Thema mit seinen Zeilen zu löschen, klicken Sie auf seine Zeile und dann auf „Löschen“; Sie werden um Bestätigung gebeten, außer Sie halten beim Klick auf „Löschen“ die Umschalttaste gedrückt. Sie können die Zeile eines Themas an eine andere Stelle der Liste ziehen. In der Liste tut Entf dasselbe wie „Löschen“ (Umschalt+Entf ohne die Frage), und Eingabe öffnet das ausgewählte Thema wie „Öffnen“. Bearbeiten &gt; Rückgängig (Strg+Z) nimmt, solange kein Feld den Fokus hat oder direkt nach einer Änderung, Ihre letzte Änderung an der Liste Schritt für Schritt zurück, und die Einträge am Ende des Menüs Bearbeiten nennen sie: „Rückgängig Thema löschen“, „Wiederholen Nach Thema sortieren“ und so weiter; Wiederholen (Strg+Umschalt+Z oder Strg+Y) bringt einen Schritt wieder. Jeder Schritt wird sofort gespeichert, wie jede Änderung. Die Zeilendatei eines gelöschten Themas kommt in den Papierkorb Ihres Desktops oder, wo es keinen gibt, in den Ordner „Deleted“ im Datenordner, und Rückgängig holt sie zurück; die Zeilendatei eines umbenannten Themas folgt seinem Namen hin und zurück. Die Schritte gehören zum Fenster: Sie sind fort, sobald ein anderes Thema geöffnet wird und wenn die Änderung eines anderen Programms an der Datei geladen wird.</translation>
    </message>
    <message>
        <source>Specific Topic Window:</source>
        <translation>Fenster eines Themas:</translation>
    </message>
    <message>
        <source>Select a topic&apos;s row and click &quot;Use&quot;, or double-click the row: the Topics window closes and the Specific Topic window opens. Its title is the topic&apos;s name, and its table of five columns is headed by the topic&apos;s parameter names (columns 2 to 6 of the Topics window). To add a row, fill in the fields and click &quot;Add Row&quot;; a row needs something in its first field. Fields 1, 2, 4 and 5 take at most 30 characters, field 3 at most 80. A value cannot hold a tab or a line break: one that is pasted in becomes a space. Rows are changed and deleted as in the Topics window: click a row, then edit the fields and click &quot;Update&quot;, which asks you to confirm, or click &quot;Delete&quot;, which asks too unless you hold down the Shift key. Delete, Shift+Delete, Edit &gt; Undo and Redo work here as in the Topics window, for every change of the rows: adding, changing, deleting, sorting and importing them. File &gt; &quot;Import Rows...&quot; adds the rows of a CSV or tab-separated file after showing you the first of them. The file&apos;s first line counts as a line of headings, not a row, when its values are all filled in, all different, and none of them appears again further down its column; you can change that in the preview before anything is added. Undo takes the rows of an import (File &gt; &quot;Import Rows...&quot;) away again in one step. Click &quot;Topics&quot; to go back to the Topics window; closing this window ends Notara 2.</source>
        <translation>Wählen Sie die Zeile eines Themas und klicken Sie auf „Öffnen“, oder doppelklicken Sie auf die Zeile: Das Themenfenster schließt sich, und das Fenster des Themas öffnet sich. Sein Titel ist der Name des Themas, und die Spalten seiner Tabelle mit fünf Spalten tragen die Namen der Merkmale des Themas (Spalten 2 bis 6 des Themenfensters). Um eine Zeile hinzuzufügen, füllen Sie die Felder aus und klicken auf „Neue Zeile“; eine Zeile braucht etwas in ihrem ersten Feld. Die Felder 1, 2, 4 und 5 nehmen höchstens 30 Zeichen auf, Feld 3 höchstens 80. Ein Wert kann keinen Tabulator und keinen Zeilenumbruch enthalten: Ein eingefügter wird zu einem Leerzeichen. Zeilen werden wie im Themenfenster geändert und gelöscht: Klicken Sie auf eine Zeile, bearbeiten Sie dann die Felder und klicken Sie auf „Ändern“, das um Bestätigung bittet, oder klicken Sie auf „Löschen“, das ebenfalls fragt, außer Sie halten die Umschalttaste gedrückt. Entf, Umschalt+Entf, Bearbeiten &gt; Rückgängig und Wiederholen wirken hier wie im Themenfenster, für jede Änderung der Zeilen: Hinzufügen, Ändern, Löschen, Sortieren und Importieren. Datei &gt; „Zeilen importieren...“ fügt die Zeilen einer CSV-Datei oder einer durch Tabulatoren getrennten Datei hinzu, nachdem es Ihnen die ersten davon gezeigt hat. Die erste Zeile der Datei gilt als Zeile mit Überschriften, nicht als Zeile, wenn ihre Werte alle ausgefüllt und alle verschieden sind und keiner davon weiter unten in seiner Spalte wieder vorkommt; Sie können das in der Vorschau ändern, bevor etwas hinzugefügt wird. Rückgängig nimmt die Zeilen eines Imports (Datei &gt; „Zeilen importieren...“) in einem Schritt wieder weg. Klicken Sie auf „Themen“, um zum Themenfenster zurückzukehren; das Schließen dieses Fensters beendet Notara 2.</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Beispiele:</translation>
    </message>
    <message>
        <source>A topic Doctors could have the parameters Name, Telephone, Street Address, City and Speciality, and a topic Medicines the parameters Name, Dosage per Day, Rx or OTC (prescription or over the counter), Purpose and Miscellaneous. Later you might add a third topic, Contractors, and fill in its window with the people who work on your house.</source>
        <translation>Ein Thema Ärzte könnte die Merkmale Name, Telefon, Straße, Ort und Fachgebiet haben, und ein Thema Medikamente die Merkmale Name, Dosis pro Tag, Rezeptpflichtig oder frei verkäuflich, Zweck und Sonstiges. Später könnten Sie ein drittes Thema hinzufügen, Handwerker, und sein Fenster mit den Leuten füllen, die an Ihrem Haus arbeiten.</translation>
    </message>
    <message>
        <source>Sorting:</source>
        <translation>Sortieren:</translation>
    </message>
    <message>
        <source>Every column of both windows can be sorted on its own: click the column&apos;s heading to sort the table by that column in ascending order (A to Z), and click the same heading again for descending order (Z to A). The order is the one people read in: capitals and small letters count alike, a letter with an accent stands beside the plain letter (é beside e, ø beside o), a number counts by its value, so &quot;Room 9&quot; comes before &quot;Room 10&quot;, and rows that sort as equal keep their order. A table is saved in the order in which it is shown. Edit &gt; Find... (Ctrl+F) shows a bar below the buttons: the table then shows only the rows in which some value contains the text you type, whatever its letter case and accents, and the bar says how many of all the rows show. Letters compare as in sorting: &quot;strasse&quot; finds Straße, &quot;lodz&quot; finds Łódź and &quot;oe&quot; finds œ. Adding, changing, deleting, sorting, printing and exporting then work on the rows shown, every row is still saved, and topics cannot be dragged; a row you add or change stays in sight until you change the text, and the bar counts it as new. Escape or the bar&apos;s close button shows every row again. In a table, the arrow keys, Home, End, Page Up and Page Down move the selection, Ctrl+C copies the selected row as tab-separated text, and a value cut short with &quot;…&quot; shows whole when the mouse pointer rests on it.</source>
        <translation>Jede Spalte beider Fenster lässt sich für sich sortieren: Klicken Sie auf die Überschrift der Spalte, um die Tabelle nach dieser Spalte aufsteigend zu sortieren (A bis Z), und klicken Sie erneut auf dieselbe Überschrift für absteigende Reihenfolge (Z bis A). Die Reihenfolge ist die, in der Menschen lesen: Groß- und Kleinbuchstaben zählen gleich, ein Buchstabe mit Akzent steht neben dem einfachen Buchstaben (é neben e, ø neben o), eine Zahl zählt nach ihrem Wert, sodass „Raum 9“ vor „Raum 10“ kommt, und Zeilen, die gleich sortieren, behalten ihre Reihenfolge. Eine Tabelle wird in der Reihenfolge gespeichert, in der sie gezeigt wird. Bearbeiten &gt; Suchen... (Strg+F) zeigt eine Leiste unter den Knöpfen: Die Tabelle zeigt dann nur die Zeilen, in denen ein Wert den eingegebenen Text enthält, unabhängig von Groß- und Kleinschreibung und Akzenten, und die Leiste sagt, wie viele aller Zeilen sichtbar sind. Buchstaben werden wie beim Sortieren verglichen: „strasse“ findet Straße, „lodz“ findet Łódź und „oe“ findet œ. Hinzufügen, Ändern, Löschen, Sortieren, Drucken und Exportieren wirken dann auf die gezeigten Zeilen, jede Zeile wird weiterhin gespeichert, und Themen lassen sich nicht ziehen; eine Zeile, die Sie hinzufügen oder ändern, bleibt sichtbar, bis Sie den Text ändern, und die Leiste zählt sie als neu. Esc oder der Schließknopf der Leiste zeigt wieder alle Zeilen. In einer Tabelle bewegen die Pfeiltasten, Pos1, Ende, Bild auf und Bild ab die Auswahl, Strg+C kopiert die ausgewählte Zeile als durch Tabulatoren getrennten Text, und ein mit „…“ gekürzter Wert zeigt sich ganz, wenn der Mauszeiger darauf ruht.</translation>
    </message>
    <message>
        <source>Printing:</source>
        <translation>Drucken:</translation>
    </message>
    <message>
        <source>File &gt; &quot;Print Information&quot; prints the table of the Topics window or of the Specific Topic window, whichever you are in. File &gt; &quot;Print Help&quot; prints this help text; in the Topics window and in this window, Ctrl+P does the same.</source>
        <translation>Datei &gt; „Informationen drucken“ druckt die Tabelle des Themenfensters oder des Fensters eines Themas, je nachdem, in welchem Sie sind. Datei &gt; „Hilfe drucken“ druckt diesen Hilfetext; im Themenfenster und in diesem Fenster tut Strg+P dasselbe.</translation>
    </message>
    <message>
        <source>Window Sizing:</source>
        <translation>Fenstergröße:</translation>
    </message>
    <message>
        <source>The height of both main windows can be changed by dragging the window&apos;s lower right corner; their width stays as it is. While the find bar shows, a window is taller by the bar&apos;s height; the size saved is that without it.</source>
        <translation>Die Höhe beider Hauptfenster lässt sich ändern, indem Sie die untere rechte Ecke des Fensters ziehen; ihre Breite bleibt, wie sie ist. Solange die Suchleiste zu sehen ist, ist ein Fenster um die Höhe der Leiste größer; gespeichert wird die Größe ohne sie.</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Daten:</translation>
    </message>
    <message>
        <source>Icon Credit:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>The icon of Notara 2, a card index, was drawn for this program by the Notara 2 project and comes from its own sources (data/icons/notara2.svg), not from a picture library.</source>
        <translation>Das Symbol von Notara 2, ein Karteikasten, wurde vom Projekt Notara 2 für dieses Programm gezeichnet und stammt aus seinen eigenen Quellen (data/icons/notara2.svg), nicht aus einer Bildersammlung.</translation>
    </message>
    <message>
        <source>The position and size of both main windows are saved, and so are the topics and the rows of each topic: all of it is there again the next time you start Notara 2. Every change goes to its file at once, in the background, within a second: a row or topic you add, change, delete, drag, sort or import is safe even if the computer stops a moment later. A topic you rename takes its rows file along in one step, so the two always agree. Everything is kept in plain text files in the folder &quot;Notara 2&quot; of your configuration folder (usually ~/.config/Notara 2): the topics in notaratopics.txt, each topic&apos;s rows in a file named after the topic, and the window positions in notara2.txt. The files are UTF-8 text; where a file edited with another program holds characters in the Windows-1252 (Latin-1) encoding, each is read as the character it stands for and saved again as UTF-8. Other programs may change these files while Notara 2 is open, and what they write is never overwritten unasked: when you have changed nothing in the window, their change shows there at once; when both of you changed a file, Notara 2 merges the two row by row: a row either side added, changed or deleted is added, changed or deleted, your order stays, and &quot;Rows changed by another program were merged&quot; shows for a moment in the title. A row that both changed in different ways is kept in both versions, a message names it, and the other program&apos;s whole file also goes into the folder &quot;Conflicts&quot; there, named with the time. Only when the other version holds no rows that Notara 2 can read does it ask whether to keep both, to use the other version or to save nothing for now; the version that gives way goes into &quot;Conflicts&quot;. A copy that a sync tool leaves beside a file (&quot;Doctors (conflicted copy ...).txt&quot;, &quot;Doctors.sync-conflict-....txt&quot;) is offered when the topic opens or the copy appears: Merge adds every row of the copy that the topic lacks and moves the copy to &quot;Conflicts&quot;; Not Now asks again next time. A window that becomes active looks at its file, so that changes made on another computer show even where the folder tells nothing. A file that another program removed is written again when Notara 2 next saves it. What you type into this help text is not saved, and neither is a find.</source>
        <translation>Position und Größe beider Hauptfenster werden gespeichert, ebenso die Themen und die Zeilen jedes Themas: Alles ist beim nächsten Start von Notara 2 wieder da. Jede Änderung geht sofort im Hintergrund in ihre Datei, innerhalb einer Sekunde: Eine Zeile oder ein Thema, das Sie hinzufügen, ändern, löschen, ziehen, sortieren oder importieren, ist sicher, auch wenn der Computer einen Moment später stehen bleibt. Ein Thema, das Sie umbenennen, nimmt seine Zeilendatei in einem Schritt mit, sodass beide immer übereinstimmen. Alles wird in einfachen Textdateien im Ordner „Notara 2“ Ihres Konfigurationsordners gehalten (meist ~/.config/Notara 2): die Themen in notaratopics.txt, die Zeilen jedes Themas in einer Datei, die nach dem Thema benannt ist, und die Fensterpositionen in notara2.txt. Die Dateien sind UTF-8-Text; wo eine mit einem anderen Programm bearbeitete Datei Zeichen in der Kodierung Windows-1252 (Latin-1) enthält, wird jedes als das Zeichen gelesen, für das es steht, und wieder als UTF-8 gespeichert. Andere Programme dürfen diese Dateien ändern, während Notara 2 geöffnet ist, und was sie schreiben, wird nie ungefragt überschrieben: Wenn Sie im Fenster nichts geändert haben, zeigt sich ihre Änderung dort sofort; wenn Sie beide eine Datei geändert haben, führt Notara 2 die beiden Zeile für Zeile zusammen: Eine Zeile, die eine Seite hinzugefügt, geändert oder gelöscht hat, wird hinzugefügt, geändert oder gelöscht, Ihre Reihenfolge bleibt, und „Von einem anderen Programm geänderte Zeilen wurden zusammengeführt“ erscheint kurz im Titel. Eine Zeile, die beide verschieden geändert haben, bleibt in beiden Fassungen erhalten, eine Meldung nennt sie, und die ganze Datei des anderen Programms kommt außerdem dort in den Ordner „Conflicts“, benannt mit der Uhrzeit. Nur wenn die andere Version keine Zeilen enthält, die Notara 2 lesen kann, fragt es, ob beide behalten werden sollen, die andere Version verwendet werden soll oder vorerst nichts gespeichert werden soll; die Version, die weicht, kommt in „Conflicts“. Eine Kopie, die ein Synchronisationsprogramm neben einer Datei hinterlässt („Doctors (conflicted copy ...).txt“, „Doctors.sync-conflict-....txt“), wird angeboten, wenn das Thema geöffnet wird oder die Kopie erscheint: Zusammenführen fügt jede Zeile der Kopie hinzu, die dem Thema fehlt, und verschiebt die Kopie nach „Conflicts“; Nicht jetzt fragt beim nächsten Mal wieder. Ein Fenster, das aktiv wird, sieht in seiner Datei nach, sodass Änderungen von einem anderen Computer auch dort erscheinen, wo der Ordner nichts meldet. Eine Datei, die ein anderes Programm entfernt hat, wird wieder geschrieben, wenn Notara 2 sie das nächste Mal speichert. Was Sie in diesen Hilfetext tippen, wird nicht gespeichert, und eine Suche auch nicht.</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Rows</source>
        <translation>Zeilen importieren</translation>
    </message>
    <message>
        <source>Rows from &quot;%1&quot;:</source>
        <translation>Zeilen aus „%1“:</translation>
    </message>
    <message>
        <source>The first line holds headings, not a row</source>
        <translation>Die erste Zeile enthält Überschriften, keine Zeile</translation>
    </message>
    <message>
        <source>Line %1 opens a quote that never closes; the rest of the file would be read into one value. Only the rows before that line will be added.</source>
        <translation>Zeile %1 öffnet ein Anführungszeichen, das nie geschlossen wird; der Rest der Datei würde als ein einziger Wert gelesen. Nur die Zeilen vor dieser Zeile werden hinzugefügt.</translation>
    </message>
    <message>
        <source>1 row will be added.</source>
        <translation>1 Zeile wird hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 rows will be added.</source>
        <translation>%1 Zeilen werden hinzugefügt.</translation>
    </message>
    <message>
        <source> Some lines have %1 values: only the first %2 are imported.</source>
        <translation> Einige Zeilen haben %1 Werte: Nur die ersten %2 werden importiert.</translation>
    </message>
    <message>
        <source>About %1 rows will be added.</source>
        <translation>Etwa %1 Zeilen werden hinzugefügt.</translation>
    </message>
    <message>
        <source>The rows of the whole file will be added.</source>
        <translation>Die Zeilen der ganzen Datei werden hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>U&amp;ndo</source>
        <translation>Rück&amp;gängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Notara 2 has found &quot;%1&quot; beside &quot;%2&quot;: a copy that a sync tool left when the file was changed in two places at once.

Merge adds every row of the copy that the list does not hold yet, and then moves the copy to the folder &quot;%3&quot;.  Not Now leaves the copy where it is until the list is next opened.</source>
        <translation>Notara 2 hat „%1“ neben „%2“ gefunden: eine Kopie, die ein Synchronisationsprogramm hinterlassen hat, als die Datei an zwei Orten zugleich geändert wurde.

Zusammenführen fügt jede Zeile der Kopie hinzu, die die Liste noch nicht enthält, und verschiebt die Kopie dann in den Ordner „%3“.  Nicht jetzt lässt die Kopie, wo sie ist, bis die Liste das nächste Mal geöffnet wird.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no rows that Notara 2 can merge; it is left where it is.</source>
        <translation>„%1“ enthält keine Zeilen, die Notara 2 zusammenführen kann; die Datei bleibt, wo sie ist.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; could not be merged: %2.</source>
        <translation>Die Kopie „%1“ konnte nicht zusammengeführt werden: %2.</translation>
    </message>
</context>
<context>
    <name>MenuBars</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Print &amp;Help</source>
        <translation>&amp;Hilfe drucken</translation>
    </message>
    <message>
        <source>Print &amp;Information</source>
        <translation>&amp;Informationen drucken</translation>
    </message>
    <message>
        <source>&amp;Show Help</source>
        <translation>Hilfe an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Help </source>
        <translation>&amp;Hilfe </translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Export Topics...</source>
        <translation>Themen &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Check for Update</source>
        <translation>Nach &amp;Aktualisierung suchen</translation>
    </message>
    <message>
        <source>Check &amp;Now</source>
        <translation>&amp;Jetzt prüfen</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>&amp;Export Rows...</source>
        <translation>Zeilen &amp;exportieren...</translation>
    </message>
    <message>
        <source>I&amp;mport Rows...</source>
        <translation>Zeilen i&amp;mportieren...</translation>
    </message>
</context>
<context>
    <name>PlacedWindow</name>
    <message>
        <source>Start of the window</source>
        <translation>Anfang des Fensters</translation>
    </message>
    <message>
        <source>Press Tab to reach the list, the fields and the buttons</source>
        <translation>Drücken Sie Tab, um die Liste, die Felder und die Schaltflächen zu erreichen</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Sorry, nothing was printed: the printer or the file to print to could not be opened.</source>
        <translation>Leider wurde nichts gedruckt: Der Drucker oder die Datei, in die gedruckt werden sollte, konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Sorry, the help text cannot be printed: the printable area of the page is too small. Choose a larger paper size and try again.</source>
        <translation>Leider kann der Hilfetext nicht gedruckt werden: Der druckbare Bereich der Seite ist zu klein. Wählen Sie ein größeres Papierformat und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>RowTransfer</name>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text, TAB-separated (*.txt *.tsv)</source>
        <translation>Text, durch Tabulatoren getrennt (*.txt *.tsv)</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>„%1“ wird gelesen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import Rows</source>
        <translation>Zeilen importieren</translation>
    </message>
    <message>
        <source>The rows could not be exported to &quot;%1&quot;: %2.</source>
        <translation>Die Zeilen konnten nicht nach „%1“ exportiert werden: %2.</translation>
    </message>
    <message>
        <source>CSV or TAB-separated text (*.csv *.txt *.tsv)</source>
        <translation>CSV oder durch Tabulatoren getrennter Text (*.csv *.txt *.tsv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read: %2. Nothing was imported.</source>
        <translation>„%1“ konnte nicht gelesen werden: %2. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file. Nothing was imported.</source>
        <translation>„%1“ ist keine Textdatei. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; opens a quote that never closes, so the whole file would be read into one value. Nothing was imported.</source>
        <translation>Zeile %1 von „%2“ öffnet ein Anführungszeichen, das nie geschlossen wird, sodass die ganze Datei als ein einziger Wert gelesen würde. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no rows. Nothing was imported.</source>
        <translation>„%1“ enthält keine Zeilen. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; opens a quote that never closes, so the rest of the file would be read into one value. Add the %3 before that line?</source>
        <translation>Zeile %1 von „%2“ öffnet ein Anführungszeichen, das nie geschlossen wird, sodass der Rest der Datei in einen Wert gelesen würde. Die %3 vor dieser Zeile hinzufügen?</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; is not UTF-8 text like the lines before it: each of its characters that is not would be read as Windows-1252. Add the %3?</source>
        <translation>Zeile %1 von „%2“ ist kein UTF-8-Text wie die Zeilen davor: Jedes ihrer Zeichen, das keines ist, würde als Windows-1252 gelesen. Die %3 hinzufügen?</translation>
    </message>
</context>
<context>
    <name>RowsFileRename</name>
    <message>
        <source>it has gone</source>
        <translation>sie ist verschwunden</translation>
    </message>
</context>
<context>
    <name>SavePrefs</name>
    <message>
        <source>The window positions could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Die Fensterpositionen konnten nicht in „%1“ gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>TableDocument</name>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Nach %1 sortieren</translation>
    </message>
    <message>
        <source>Import %1s</source>
        <translation>%1n importieren</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
</context>
<context>
    <name>TablePrintLayout</name>
    <message>
        <source>Page </source>
        <translation>Seite </translation>
    </message>
    <message>
        <source>Notara 2 Topics</source>
        <translation>Notara 2 Themen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Col 1 Header</source>
        <translation>Kopf Spalte 1</translation>
    </message>
    <message>
        <source>Col 2 Header</source>
        <translation>Kopf Spalte 2</translation>
    </message>
    <message>
        <source>Col 3 Header</source>
        <translation>Kopf Spalte 3</translation>
    </message>
    <message>
        <source>Col 4 Header</source>
        <translation>Kopf Spalte 4</translation>
    </message>
    <message>
        <source>Col 5 Header</source>
        <translation>Kopf Spalte 5</translation>
    </message>
    <message>
        <source>Notara 2 - </source>
        <translation>Notara 2 - </translation>
    </message>
    <message>
        <source>See next line</source>
        <translation>Siehe nächste Zeile</translation>
    </message>
</context>
<context>
    <name>UserAnswers</name>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Use the Other Version</source>
        <translation>Andere Version verwenden</translation>
    </message>
    <message>
        <source>Go to Website</source>
        <translation>Zur Website</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>WatchedFile</name>
    <message>
        <source>the other version could not be moved to &quot;%1&quot; (%2)</source>
        <translation>die andere Version konnte nicht nach „%1“ verschoben werden (%2)</translation>
    </message>
</context>
<context>
    <name>Window1</name>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Col 1</source>
        <translation>Spalte 1</translation>
    </message>
    <message>
        <source>Col 2</source>
        <translation>Spalte 2</translation>
    </message>
    <message>
        <source>Col 3</source>
        <translation>Spalte 3</translation>
    </message>
    <message>
        <source>Col 4</source>
        <translation>Spalte 4</translation>
    </message>
    <message>
        <source>Col 5</source>
        <translation>Spalte 5</translation>
    </message>
    <message>
        <source>Topics Window</source>
        <translation>Themenfenster</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <translation>Neues Thema</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>the list of Topics</source>
        <translation>die Themenliste</translation>
    </message>
    <message>
        <source>The list of Topics could not be read from &quot;%1&quot;: %2.  The file will be left as it is.</source>
        <translation>Die Themenliste konnte nicht aus „%1“ gelesen werden: %2.  Die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The list of Topics was not saved, so that &quot;%1&quot;, which could not be read, is left as it is.</source>
        <translation>Die Themenliste wurde nicht gespeichert, damit „%1“, das nicht gelesen werden konnte, bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>The list of Topics could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Die Themenliste konnte nicht in „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>  Quit again to leave without saving.</source>
        <translation>  Beenden Sie erneut, um ohne Speichern zu gehen.</translation>
    </message>
    <message>
        <source>  Press Use again to open the Topic without saving the list.</source>
        <translation>  Klicken Sie erneut auf Öffnen, um das Thema zu öffnen, ohne die Liste zu speichern.</translation>
    </message>
    <message>
        <source>The Topic must have a name and the name must be unique!</source>
        <translation>Das Thema muss einen Namen haben, und der Name muss eindeutig sein!</translation>
    </message>
    <message>
        <source>Sorry, that Topic already exists!  Try another name.</source>
        <translation>Leider gibt es dieses Thema schon!  Versuchen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>First, click on a Topic to update!</source>
        <translation>Klicken Sie zuerst auf ein Thema, das Sie ändern möchten!</translation>
    </message>
    <message>
        <source>Sorry, that Topic already exists!  You cannot update!</source>
        <translation>Leider gibt es dieses Thema schon!  Sie können nicht ändern!</translation>
    </message>
    <message>
        <source>Are you sure that you want to change the Topic&apos;s name from %1 to %2?</source>
        <translation>Möchten Sie den Namen des Themas wirklich von %1 in %2 ändern?</translation>
    </message>
    <message>
        <source>Sorry, the Topic cannot be renamed: a file named &quot;%1&quot; already exists, and the rows of %2 would be lost.</source>
        <translation>Leider kann das Thema nicht umbenannt werden: Eine Datei namens „%1“ existiert bereits, und die Zeilen von %2 gingen verloren.</translation>
    </message>
    <message>
        <source>Sorry, the Topic cannot be renamed: its rows file &quot;%1&quot; could not be renamed (%2).</source>
        <translation>Leider kann das Thema nicht umbenannt werden: Seine Zeilendatei „%1“ konnte nicht umbenannt werden (%2).</translation>
    </message>
    <message>
        <source>First, you must select a Topic!</source>
        <translation>Zuerst müssen Sie ein Thema auswählen!</translation>
    </message>
    <message>
        <source>First, click on a row to delete!</source>
        <translation>Klicken Sie zuerst auf eine Zeile, die Sie löschen möchten!</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this topic?</source>
        <translation>Möchten Sie dieses Thema wirklich löschen?</translation>
    </message>
    <message>
        <source>Sorry, the Topic %1 cannot be brought back: a Topic of that name exists now.</source>
        <translation>Leider kann das Thema %1 nicht zurückgeholt werden: Ein Thema dieses Namens existiert jetzt.</translation>
    </message>
    <message>
        <source>Sorry, the rows of %1 cannot be brought back from &quot;%2&quot;: %3.</source>
        <translation>Leider können die Zeilen von %1 nicht aus „%2“ zurückgeholt werden: %3.</translation>
    </message>
    <message>
        <source>Export Topics</source>
        <translation>Themen exportieren</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>Every topic with the names of its columns. Choose one to change or delete it; double-click it to use it.</source>
        <translation>Jedes Thema mit den Namen seiner Spalten. Wählen Sie eines, um es zu ändern oder zu löschen; doppelklicken Sie es, um es zu verwenden.</translation>
    </message>
    <message>
        <source>The name of the topic to add, change or use</source>
        <translation>Der Name des Themas, das hinzugefügt, geändert oder verwendet werden soll</translation>
    </message>
    <message>
        <source>The name of one of the topic&apos;s five columns</source>
        <translation>Der Name einer der fünf Spalten des Themas</translation>
    </message>
    <message>
        <source>Adds the topic typed in the fields</source>
        <translation>Fügt das in die Felder getippte Thema hinzu</translation>
    </message>
    <message>
        <source>Changes the chosen topic to the one in the fields</source>
        <translation>Ändert das gewählte Thema in das in den Feldern</translation>
    </message>
    <message>
        <source>Opens the topic named in the fields</source>
        <translation>Öffnet das in den Feldern genannte Thema</translation>
    </message>
    <message>
        <source>Deletes the chosen topic and its rows</source>
        <translation>Löscht das gewählte Thema und seine Zeilen</translation>
    </message>
    <message>
        <source>Saves everything and ends Notara 2</source>
        <translation>Speichert alles und beendet Notara 2</translation>
    </message>
</context>
<context>
    <name>Window2</name>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Col 1</source>
        <translation>Spalte 1</translation>
    </message>
    <message>
        <source>Col 2</source>
        <translation>Spalte 2</translation>
    </message>
    <message>
        <source>Col 3</source>
        <translation>Spalte 3</translation>
    </message>
    <message>
        <source>Col 4</source>
        <translation>Spalte 4</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Neue Zeile</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>Col 5</source>
        <translation>Spalte 5</translation>
    </message>
    <message>
        <source>the rows of %1</source>
        <translation>die Zeilen von %1</translation>
    </message>
    <message>
        <source>The rows of %1 could not be read from &quot;%2&quot;: %3.  The file will be left as it is.</source>
        <translation>Die Zeilen von %1 konnten nicht aus „%2“ gelesen werden: %3.  Die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The rows of %1 were not saved, so that &quot;%2&quot;, which could not be read, is left as it is.</source>
        <translation>Die Zeilen von %1 wurden nicht gespeichert, damit „%2“, das nicht gelesen werden konnte, bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>The rows of %1 could not be saved to &quot;%2&quot;: %3.</source>
        <translation>Die Zeilen von %1 konnten nicht in „%2“ gespeichert werden: %3.</translation>
    </message>
    <message>
        <source>  Quit again to leave without saving.</source>
        <translation>  Beenden Sie erneut, um ohne Speichern zu gehen.</translation>
    </message>
    <message>
        <source>  Press Topics again to leave without saving the rows.</source>
        <translation>  Klicken Sie erneut auf Themen, um ohne Speichern der Zeilen zu gehen.</translation>
    </message>
    <message>
        <source>The Row must have a name!</source>
        <translation>Die Zeile muss einen Namen haben!</translation>
    </message>
    <message>
        <source>First, click on a row to update!</source>
        <translation>Klicken Sie zuerst auf eine Zeile, die Sie ändern möchten!</translation>
    </message>
    <message>
        <source>Are you sure that you want to make this change?</source>
        <translation>Möchten Sie diese Änderung wirklich vornehmen?</translation>
    </message>
    <message>
        <source>First, click on a row to delete!</source>
        <translation>Klicken Sie zuerst auf eine Zeile, die Sie löschen möchten!</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this row?</source>
        <translation>Möchten Sie diese Zeile wirklich löschen?</translation>
    </message>
    <message>
        <source>Export Rows</source>
        <translation>Zeilen exportieren</translation>
    </message>
    <message>
        <source>The rows of the topic. Choose one to change or delete it.</source>
        <translation>Die Zeilen des Themas. Wählen Sie eine, um sie zu ändern oder zu löschen.</translation>
    </message>
    <message>
        <source>A value of the row to add or change</source>
        <translation>Ein Wert der Zeile, die hinzugefügt oder geändert werden soll</translation>
    </message>
    <message>
        <source>Adds the row typed in the fields</source>
        <translation>Fügt die in die Felder getippte Zeile hinzu</translation>
    </message>
    <message>
        <source>Changes the chosen row to the one in the fields</source>
        <translation>Ändert die gewählte Zeile in die in den Feldern</translation>
    </message>
    <message>
        <source>Deletes the chosen row</source>
        <translation>Löscht die gewählte Zeile</translation>
    </message>
    <message>
        <source>Saves the rows and goes back to the list of topics</source>
        <translation>Speichert die Zeilen und kehrt zur Liste der Themen zurück</translation>
    </message>
    <message>
        <source>Rows of %1</source>
        <translation>Zeilen von %1</translation>
    </message>
    <message>
        <source>Col %1</source>
        <translation>Spalte %1</translation>
    </message>
</context>
<context>
    <name>selfTest</name>
    <message>
        <source>Self Test</source>
        <translation>Selbsttest</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Asks the maker&apos;s web site whether a newer version is out</source>
        <translation>Fragt die Website des Herstellers, ob eine neuere Version erschienen ist</translation>
    </message>
</context>
<context>
    <name>updateWindow</name>
    <message>
        <source>You are using the current version. No update is available.</source>
        <translation>Sie verwenden die aktuelle Version. Es gibt keine Aktualisierung.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Der Server wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The server did not answer in %1 %2.</source>
        <translation>Der Server hat nicht innerhalb von %1 %2 geantwortet.</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Suche nach Aktualisierung...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>The website&apos;s answer was empty.</source>
        <translation>Die Antwort der Website war leer.</translation>
    </message>
    <message>
        <source>The website&apos;s answer could not be read.</source>
        <translation>Die Antwort der Website konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The website&apos;s answer holds no version number.</source>
        <translation>Die Antwort der Website enthält keine Versionsnummer.</translation>
    </message>
    <message>
        <source>This version is current.</source>
        <translation>Diese Version ist aktuell.</translation>
    </message>
    <message>
        <source>There was a communication error with the website. Please try again later.</source>
        <translation>Bei der Verbindung mit der Website ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source> (Code: %1)</source>
        <translation> (Code: %1)</translation>
    </message>
    <message>
        <source>Version %1 is now available. (You are using version %2.) </source>
        <translation>Version %1 ist jetzt verfügbar. (Sie verwenden Version %2.) </translation>
    </message>
    <message>
        <source>This is a free upgrade. Would you like to automatically download this update (using your web browser)?</source>
        <translation>Dies ist ein kostenloses Upgrade. Möchten Sie diese Aktualisierung automatisch herunterladen (mit Ihrem Webbrowser)?</translation>
    </message>
    <message>
        <source>This is a paid upgrade. Would you like to automatically download the trial version (using your web browser)?</source>
        <translation>Dies ist ein kostenpflichtiges Upgrade. Möchten Sie die Testversion automatisch herunterladen (mit Ihrem Webbrowser)?</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>Neue Version verfügbar!</translation>
    </message>
    <message>
        <source>Progress of the check</source>
        <translation>Fortschritt der Prüfung</translation>
    </message>
    <message>
        <source>Stops the check</source>
        <translation>Beendet die Prüfung</translation>
    </message>
</context>
</TS>
