<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutBox</name>
    <message>
        <source>Developer</source>
        <translation>Développeur</translation>
    </message>
    <message>
        <source>Sr. Beta Tester</source>
        <translation>Bêta-testeur</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>Écrire à l&apos;auteur</translation>
    </message>
    <message>
        <source>Visit Web Site</source>
        <translation>Visiter le site</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Notara 2 could not start an e-mail program.  The address %1 is on the clipboard, so that you can paste it into one.</source>
        <translation>Notara 2 n&apos;a pas pu lancer de programme de courrier électronique.  L&apos;adresse %1 est dans le presse-papiers, pour que vous puissiez la coller dans l&apos;un d&apos;eux.</translation>
    </message>
    <message>
        <source>Notara 2 could not start a web browser.  The address %1 is on the clipboard, so that you can paste it into one.</source>
        <translation>Notara 2 n&apos;a pas pu lancer de navigateur web.  L&apos;adresse %1 est dans le presse-papiers, pour que vous puissiez la coller dans l&apos;un d&apos;eux.</translation>
    </message>
    <message>
        <source>Starts an e-mail to the author</source>
        <translation>Commence un courriel à l&apos;auteur</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site in the web browser</source>
        <translation>Ouvre le site web de l&apos;éditeur dans le navigateur</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Notara 2 is already running.  This copy will close, so that the two cannot overwrite each other&apos;s files.</source>
        <translation>Notara 2 est déjà ouvert.  Cette copie va se fermer, pour que les deux ne puissent pas écraser les fichiers l&apos;une de l&apos;autre.</translation>
    </message>
    <message>
        <source>Notara 2 cannot keep its data in the folder &quot;%1&quot;: %2.  This copy will close.</source>
        <translation>Notara 2 ne peut pas garder ses données dans le dossier « %1 » : %2.  Cette copie va se fermer.</translation>
    </message>
    <message>
        <source>that name belongs to a file, not a folder</source>
        <translation>ce nom est celui d&apos;un fichier, pas d&apos;un dossier</translation>
    </message>
    <message>
        <source>it cannot be made, because &quot;%1&quot; is a file, not a folder</source>
        <translation>il ne peut pas être créé, car « %1 » est un fichier, pas un dossier</translation>
    </message>
    <message>
        <source>it cannot be made, because there is no permission to write in &quot;%1&quot;</source>
        <translation>il ne peut pas être créé, car il n&apos;y a pas de permission d&apos;écrire dans « %1 »</translation>
    </message>
    <message>
        <source>there is no permission to write in it</source>
        <translation>il n&apos;y a pas de permission d&apos;y écrire</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The Topic must have a name!</source>
        <translation>Le thème doit avoir un nom !</translation>
    </message>
    <message>
        <source>Sorry, a Topic&apos;s name cannot contain control characters (invisible codes such as NUL or DEL)!</source>
        <translation>Désolé, le nom d&apos;un thème ne peut pas contenir de caractères de contrôle (codes invisibles comme NUL ou DEL) !</translation>
    </message>
    <message>
        <source>Sorry, a Topic&apos;s name cannot contain &quot;/&quot; or &quot;\&quot;!</source>
        <translation>Désolé, le nom d&apos;un thème ne peut contenir ni « / » ni « \ » !</translation>
    </message>
    <message>
        <source>Sorry, that name belongs to a file of Notara 2 itself!  Try another name.</source>
        <translation>Désolé, ce nom est celui d&apos;un fichier de Notara 2 lui-même !  Essayez un autre nom.</translation>
    </message>
    <message>
        <source>Sorry, that Topic&apos;s name is too long for a file name!</source>
        <translation>Désolé, le nom de ce thème est trop long pour un nom de fichier !</translation>
    </message>
    <message>
        <source>Sorry, sync tools name their conflict copies that way!  Try another name.</source>
        <translation>Désolé, les outils de synchronisation nomment ainsi leurs copies de conflit !  Essayez un autre nom.</translation>
    </message>
</context>
<context>
    <name>DeletedFiles</name>
    <message>
        <source>a file named &quot;%1&quot; exists now</source>
        <translation>un fichier nommé « %1 » existe maintenant</translation>
    </message>
</context>
<context>
    <name>FileKeeper</name>
    <message>
        <source>Another program has removed or renamed &quot;%1&quot;.  Notara 2 has saved %2 to it again.</source>
        <translation>Un autre programme a supprimé ou renommé « %1 ».  Notara 2 y a de nouveau enregistré %2.</translation>
    </message>
    <message>
        <source>the file has gone</source>
        <translation>le fichier a disparu</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be made</source>
        <translation>le dossier « %1 » n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Another program has changed &quot;%1&quot; since Notara 2 last read or saved it, and you have changed %2 here as well.

Keep Both saves your version under this name and moves the other program&apos;s version to the folder &quot;%3&quot;.  Use the Other Version shows the other program&apos;s version and moves yours to that folder instead.  Cancel saves nothing now.</source>
        <translation>Un autre programme a modifié « %1 » depuis la dernière lecture ou le dernier enregistrement par Notara 2, et vous avez aussi modifié %2 ici.

Garder les deux enregistre votre version sous ce nom et déplace la version de l&apos;autre programme dans le dossier « %3 ».  Utiliser l&apos;autre version affiche la version de l&apos;autre programme et déplace la vôtre dans ce dossier.  Annuler n&apos;enregistre rien pour l&apos;instant.</translation>
    </message>
    <message>
        <source>your version could not be set aside in &quot;%1&quot; (%2)</source>
        <translation>votre version n&apos;a pas pu être mise de côté dans « %1 » (%2)</translation>
    </message>
    <message>
        <source>the other version could not be set aside in &quot;%1&quot; (%2)</source>
        <translation>l&apos;autre version n&apos;a pas pu être mise de côté dans « %1 » (%2)</translation>
    </message>
    <message>
        <source>Rows changed by another program were merged</source>
        <translation>Les lignes modifiées par un autre programme ont été fusionnées</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>%1 (deleted on one side, changed on the other)</source>
        <translation>%1 (supprimée d&apos;un côté, modifiée de l&apos;autre)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Another program has changed &quot;%1&quot; while you changed %2 here, and both changed the same rows in different ways.  Notara 2 has merged the two and kept both versions of these rows:

%3

The other program&apos;s version is also in the folder &quot;%4&quot;.</source>
        <translation>Un autre programme a modifié « %1 » pendant que vous modifiiez %2 ici, et les deux ont modifié les mêmes lignes de façons différentes.  Notara 2 a fusionné les deux et gardé les deux versions de ces lignes :

%3

La version de l&apos;autre programme est aussi dans le dossier « %4 ».</translation>
    </message>
    <message>
        <source>another program changed it meanwhile</source>
        <translation>un autre programme l&apos;a modifié entre-temps</translation>
    </message>
    <message>
        <source>the copy &quot;%1&quot; has gone</source>
        <translation>la copie « %1 » a disparu</translation>
    </message>
    <message>
        <source>the copy could not be moved to &quot;%1&quot; (%2)</source>
        <translation>la copie n&apos;a pas pu être déplacée dans « %1 » (%2)</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>End the find and show every row</source>
        <translation>Terminer la recherche et afficher toutes les lignes</translation>
    </message>
    <message>
        <source>%1 of %2 rows</source>
        <translation>%1 sur %2 lignes</translation>
    </message>
    <message>
        <source>, %1 new</source>
        <translation>, %1 nouvelles</translation>
    </message>
    <message>
        <source>Shows only the rows that hold this text</source>
        <translation>N&apos;affiche que les lignes qui contiennent ce texte</translation>
    </message>
    <message>
        <source>End the find</source>
        <translation>Terminer la recherche</translation>
    </message>
    <message>
        <source>Shows every row again</source>
        <translation>Affiche de nouveau toutes les lignes</translation>
    </message>
    <message>
        <source>Loading… %1%</source>
        <translation>Chargement… %1 %</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Notara 2 Help</source>
        <translation>Aide de Notara 2</translation>
    </message>
    <message>
        <source>Start: %1 Length: %2</source>
        <translation>Début : %1 Longueur : %2</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texte d&apos;aide</translation>
    </message>
    <message>
        <source>How to use Notara 2</source>
        <translation>Comment utiliser Notara 2</translation>
    </message>
    <message>
        <source>Selection report</source>
        <translation>Rapport de sélection</translation>
    </message>
    <message>
        <source>Tells where the selection in the help text starts and how long it is</source>
        <translation>Indique où commence la sélection dans le texte d&apos;aide et sa longueur</translation>
    </message>
</context>
<context>
    <name>HelpPrintLayout</name>
    <message>
        <source>page </source>
        <translation>page </translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>Introduction:</source>
        <translation>Introduction :</translation>
    </message>
    <message>
        <source>Notara 2 helps you keep track of almost any subject, a specific topic, that five parameters can describe. You name the topic and its five parameters once; the topic then holds a table with one row for each thing you keep track of, as many rows as you like. Once it is installed, Notara 2 is in the Office section of your applications menu; in a terminal, &quot;notara2 --help&quot; lists its options.</source>
        <translation>Notara 2 vous aide à suivre presque n&apos;importe quel sujet, un thème précis, que cinq paramètres peuvent décrire. Vous nommez une fois le thème et ses cinq paramètres ; le thème contient alors un tableau avec une ligne pour chaque chose que vous suivez, avec autant de lignes que vous voulez. Une fois installé, Notara 2 se trouve dans la section Bureautique du menu des applications ; dans un terminal, « notara2 --help » affiche ses options.</translation>
    </message>
    <message>
        <source>Topics Window:</source>
        <translation>Fenêtre des thèmes :</translation>
    </message>
    <message>
        <source>The Topics window holds any number of topics in a table of six columns, one row per topic: the topic&apos;s name and the names of up to five parameters (categories). To add a topic, type its name into the first field and the parameter names into fields two to six, then click &quot;Add Topic&quot;. Each field takes at most 15 characters, and no two topics may have the same name. An emoji or a letter with its accents counts as one character, and a longer name read from the topics file is shown and kept whole. A topic&apos;s name cannot hold &quot;/&quot;, &quot;\&quot; or an invisible control character, because it also names the file of the topic&apos;s rows. To change a topic, click its row, edit the fields below the table and click &quot;Update&quot;; a new name is confirmed with you before the topic and its rows take it. To delete a topic with its rows, click its row and click &quot;Delete&quot;; you are asked to confirm, unless you hold down the Shift key while you click &quot;Delete&quot;. You can drag a topic&apos;s row to another place in the list. In the list, Delete does what &quot;Delete&quot; does (Shift+Delete without the question), and Return or Enter opens the selected topic as &quot;Use&quot; does. Edit &gt; Undo (Ctrl+Z), while no field has the focus or right after a change, takes back your last change to the list, step after step, and the items at the end of the Edit menu name it: &quot;Undo Delete Topic&quot;, &quot;Redo Sort by Topic&quot; and so on; Redo (Ctrl+Shift+Z or Ctrl+Y) brings a step back again. Each step is saved at once, like every change. A deleted topic&apos;s rows file goes to your desktop&apos;s trash, or, where there is none, to the folder &quot;Deleted&quot; in the data folder, and Undo brings it back; a renamed topic&apos;s rows file follows its name back and forth. The steps belong to the window: they are gone once another topic opens, and when another program&apos;s change to the file is loaded.</source>
        <translation>La fenêtre des thèmes contient autant de thèmes que vous voulez dans un tableau de six colonnes, une ligne par thème : le nom du thème et les noms d&apos;au plus cinq paramètres (catégories). Pour ajouter un thème, tapez son nom dans le premier champ et les noms des paramètres dans les champs deux à six, puis cliquez sur « Ajouter ». Chaque champ prend au plus 15 caractères, et deux thèmes ne peuvent pas avoir le même nom. Un emoji ou une lettre avec ses accents compte pour un caractère, et un nom plus long lu dans le fichier des thèmes est affiché et gardé en entier. Le nom d&apos;un thème ne peut contenir ni « / », ni « \ », ni caractère de contrôle invisible, car il nomme aussi le fichier des lignes du thème. Pour modifier un thème, cliquez sur sa ligne, modifiez les champs sous le tableau et cliquez sur « Modifier » ; un nouveau nom vous est demandé en confirmation avant que le thème et ses lignes le prennent. Pour supprimer un thème avec ses lignes, cliquez sur sa ligne puis sur « Supprimer » ; une confirmation vous est demandée, sauf si vous tenez la touche Maj enfoncée en cliquant sur « Supprimer ». Vous pouvez faire glisser la ligne d&apos;un thème à une autre place de la liste. Dans la liste, Suppr fait ce que fait « Supprimer » (Maj+Suppr sans la question), et Entrée ouvre le thème choisi comme le fait « Ouvrir ». Édition &gt; Annuler (Ctrl+Z), quand aucun champ n&apos;a le focus ou juste après une modification, reprend votre dernière modification de la liste, étape par étape, et les éléments à la fin du menu Édition la nomment : « Annuler Suppression (Thème) », « Rétablir Tri par Thème » et ainsi de suite ; Rétablir (Ctrl+Maj+Z ou Ctrl+Y) refait une étape. Chaque étape est enregistrée aussitôt, comme toute modification. Le fichier des lignes d&apos;un thème supprimé va dans la corbeille de votre bureau, ou, s&apos;il n&apos;y en a pas, dans le dossier « Deleted » du dossier des données, et Annuler le ramène ; le fichier des lignes d&apos;un thème renommé suit son nom dans les deux sens. Les étapes appartiennent à la fenêtre : elles disparaissent dès qu&apos;un autre thème s&apos;ouvre, et quand la modification du fichier par un autre programme est chargée.</translation>
    </message>
    <message>
        <source>Specific Topic Window:</source>
        <translation>Fenêtre d&apos;un thème :</translation>
    </message>
    <message>
        <source>Select a topic&apos;s row and click &quot;Use&quot;, or double-click the row: the Topics window closes and the Specific Topic window opens. Its title is the topic&apos;s name, and its table of five columns is headed by the topic&apos;s parameter names (columns 2 to 6 of the Topics window). To add a row, fill in the fields and click &quot;Add Row&quot;; a row needs something in its first field. Fields 1, 2, 4 and 5 take at most 30 characters, field 3 at most 80. A value cannot hold a tab or a line break: one that is pasted in becomes a space. Rows are changed and deleted as in the Topics window: click a row, then edit the fields and click &quot;Update&quot;, which asks you to confirm, or click &quot;Delete&quot;, which asks too unless you hold down the Shift key. Delete, Shift+Delete, Edit &gt; Undo and Redo work here as in the Topics window, for every change of the rows: adding, changing, deleting, sorting and importing them. File &gt; &quot;Import Rows...&quot; adds the rows of a CSV or tab-separated file after showing you the first of them. The file&apos;s first line counts as a line of headings, not a row, when its values are all filled in, all different, and none of them appears again further down its column; you can change that in the preview before anything is added. Undo takes the rows of an import (File &gt; &quot;Import Rows...&quot;) away again in one step. Click &quot;Topics&quot; to go back to the Topics window; closing this window ends Notara 2.</source>
        <translation>Choisissez la ligne d&apos;un thème et cliquez sur « Ouvrir », ou double-cliquez sur la ligne : la fenêtre des thèmes se ferme et la fenêtre du thème s&apos;ouvre. Son titre est le nom du thème, et les colonnes de son tableau de cinq colonnes portent les noms des paramètres du thème (colonnes 2 à 6 de la fenêtre des thèmes). Pour ajouter une ligne, remplissez les champs et cliquez sur « Ajouter » ; une ligne doit avoir quelque chose dans son premier champ. Les champs 1, 2, 4 et 5 prennent au plus 30 caractères, le champ 3 au plus 80. Une valeur ne peut contenir ni tabulation ni saut de ligne : ceux qui sont collés deviennent des espaces. Les lignes se modifient et se suppriment comme dans la fenêtre des thèmes : cliquez sur une ligne, puis modifiez les champs et cliquez sur « Modifier », qui demande une confirmation, ou cliquez sur « Supprimer », qui la demande aussi sauf si vous tenez la touche Maj enfoncée. Suppr, Maj+Suppr, Édition &gt; Annuler et Rétablir fonctionnent ici comme dans la fenêtre des thèmes, pour chaque modification des lignes : ajout, modification, suppression, tri et importation. Fichier &gt; « Importer des lignes... » ajoute les lignes d&apos;un fichier CSV ou séparé par des tabulations après vous avoir montré les premières. La première ligne du fichier compte comme une ligne d&apos;en-têtes, et non comme une ligne, quand ses valeurs sont toutes remplies, toutes différentes, et qu&apos;aucune ne revient plus bas dans sa colonne ; vous pouvez changer cela dans l&apos;aperçu avant que rien ne soit ajouté. Annuler retire en une étape les lignes d&apos;une importation (Fichier &gt; « Importer des lignes... »). Cliquez sur « Thèmes » pour revenir à la fenêtre des thèmes ; fermer cette fenêtre quitte Notara 2.</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Exemples :</translation>
    </message>
    <message>
        <source>A topic Doctors could have the parameters Name, Telephone, Street Address, City and Speciality, and a topic Medicines the parameters Name, Dosage per Day, Rx or OTC (prescription or over the counter), Purpose and Miscellaneous. Later you might add a third topic, Contractors, and fill in its window with the people who work on your house.</source>
        <translation>Un thème Médecins pourrait avoir les paramètres Nom, Téléphone, Adresse, Ville et Spécialité, et un thème Médicaments les paramètres Nom, Dose par jour, Sur ordonnance ou non, Usage et Divers. Plus tard, vous pourriez ajouter un troisième thème, Artisans, et remplir sa fenêtre avec les personnes qui travaillent sur votre maison.</translation>
    </message>
    <message>
        <source>Sorting:</source>
        <translation>Tri :</translation>
    </message>
    <message>
        <source>Every column of both windows can be sorted on its own: click the column&apos;s heading to sort the table by that column in ascending order (A to Z), and click the same heading again for descending order (Z to A). The order is the one people read in: capitals and small letters count alike, a letter with an accent stands beside the plain letter (é beside e, ø beside o), a number counts by its value, so &quot;Room 9&quot; comes before &quot;Room 10&quot;, and rows that sort as equal keep their order. A table is saved in the order in which it is shown. Edit &gt; Find... (Ctrl+F) shows a bar below the buttons: the table then shows only the rows in which some value contains the text you type, whatever its letter case and accents, and the bar says how many of all the rows show. Letters compare as in sorting: &quot;strasse&quot; finds Straße, &quot;lodz&quot; finds Łódź and &quot;oe&quot; finds œ. Adding, changing, deleting, sorting, printing and exporting then work on the rows shown, every row is still saved, and topics cannot be dragged; a row you add or change stays in sight until you change the text, and the bar counts it as new. Escape or the bar&apos;s close button shows every row again. In a table, the arrow keys, Home, End, Page Up and Page Down move the selection, Ctrl+C copies the selected row as tab-separated text, and a value cut short with &quot;…&quot; shows whole when the mouse pointer rests on it.</source>
        <translation>Chaque colonne des deux fenêtres peut être triée à elle seule : cliquez sur l&apos;en-tête de la colonne pour trier le tableau par cette colonne dans l&apos;ordre croissant (A à Z), et cliquez à nouveau sur le même en-tête pour l&apos;ordre décroissant (Z à A). L&apos;ordre est celui dans lequel on lit : majuscules et minuscules comptent pareil, une lettre accentuée se place à côté de la lettre simple (é à côté de e, ø à côté de o), un nombre compte selon sa valeur, de sorte que « Salle 9 » vient avant « Salle 10 », et les lignes égales au tri gardent leur ordre. Un tableau est enregistré dans l&apos;ordre où il est affiché. Édition &gt; Rechercher... (Ctrl+F) affiche une barre sous les boutons : le tableau ne montre alors que les lignes dont une valeur contient le texte que vous tapez, quelles que soient la casse et les accents, et la barre indique combien de lignes sur le total sont affichées. Les lettres se comparent comme pour le tri : « strasse » trouve Straße, « lodz » trouve Łódź et « oe » trouve œ. Ajouter, modifier, supprimer, trier, imprimer et exporter portent alors sur les lignes affichées, chaque ligne reste enregistrée, et les thèmes ne peuvent pas être déplacés ; une ligne que vous ajoutez ou modifiez reste visible tant que vous ne changez pas le texte, et la barre la compte comme nouvelle. Échap ou le bouton de fermeture de la barre affiche à nouveau toutes les lignes. Dans un tableau, les touches fléchées, Début, Fin, Page préc. et Page suiv. déplacent la sélection, Ctrl+C copie la ligne choisie en texte séparé par des tabulations, et une valeur coupée par « … » s&apos;affiche en entier quand le pointeur de la souris reste dessus.</translation>
    </message>
    <message>
        <source>Printing:</source>
        <translation>Impression :</translation>
    </message>
    <message>
        <source>File &gt; &quot;Print Information&quot; prints the table of the Topics window or of the Specific Topic window, whichever you are in. File &gt; &quot;Print Help&quot; prints this help text; in the Topics window and in this window, Ctrl+P does the same.</source>
        <translation>Fichier &gt; « Imprimer les informations » imprime le tableau de la fenêtre des thèmes ou de la fenêtre d&apos;un thème, celle où vous êtes. Fichier &gt; « Imprimer l&apos;aide » imprime ce texte d&apos;aide ; dans la fenêtre des thèmes et dans cette fenêtre, Ctrl+P fait de même.</translation>
    </message>
    <message>
        <source>Window Sizing:</source>
        <translation>Taille des fenêtres :</translation>
    </message>
    <message>
        <source>The height of both main windows can be changed by dragging the window&apos;s lower right corner; their width stays as it is. While the find bar shows, a window is taller by the bar&apos;s height; the size saved is that without it.</source>
        <translation>La hauteur des deux fenêtres principales se change en faisant glisser le coin inférieur droit de la fenêtre ; leur largeur reste telle quelle. Tant que la barre de recherche est affichée, une fenêtre est plus haute de la hauteur de la barre ; la taille enregistrée est celle sans la barre.</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Données :</translation>
    </message>
    <message>
        <source>Icon Credit:</source>
        <translation>Icône :</translation>
    </message>
    <message>
        <source>The icon of Notara 2, a card index, was drawn for this program by the Notara 2 project and comes from its own sources (data/icons/notara2.svg), not from a picture library.</source>
        <translation>L&apos;icône de Notara 2, un fichier à fiches, a été dessinée pour ce programme par le projet Notara 2 et vient de ses propres sources (data/icons/notara2.svg), pas d&apos;une banque d&apos;images.</translation>
    </message>
    <message>
        <source>The position and size of both main windows are saved, and so are the topics and the rows of each topic: all of it is there again the next time you start Notara 2. Every change goes to its file at once, in the background, within a second: a row or topic you add, change, delete, drag, sort or import is safe even if the computer stops a moment later. A topic you rename takes its rows file along in one step, so the two always agree. Everything is kept in plain text files in the folder &quot;Notara 2&quot; of your configuration folder (usually ~/.config/Notara 2): the topics in notaratopics.txt, each topic&apos;s rows in a file named after the topic, and the window positions in notara2.txt. The files are UTF-8 text; where a file edited with another program holds characters in the Windows-1252 (Latin-1) encoding, each is read as the character it stands for and saved again as UTF-8. Other programs may change these files while Notara 2 is open, and what they write is never overwritten unasked: when you have changed nothing in the window, their change shows there at once; when both of you changed a file, Notara 2 merges the two row by row: a row either side added, changed or deleted is added, changed or deleted, your order stays, and &quot;Rows changed by another program were merged&quot; shows for a moment in the title. A row that both changed in different ways is kept in both versions, a message names it, and the other program&apos;s whole file also goes into the folder &quot;Conflicts&quot; there, named with the time. Only when the other version holds no rows that Notara 2 can read does it ask whether to keep both, to use the other version or to save nothing for now; the version that gives way goes into &quot;Conflicts&quot;. A copy that a sync tool leaves beside a file (&quot;Doctors (conflicted copy ...).txt&quot;, &quot;Doctors.sync-conflict-....txt&quot;) is offered when the topic opens or the copy appears: Merge adds every row of the copy that the topic lacks and moves the copy to &quot;Conflicts&quot;; Not Now asks again next time. A window that becomes active looks at its file, so that changes made on another computer show even where the folder tells nothing. A file that another program removed is written again when Notara 2 next saves it. What you type into this help text is not saved, and neither is a find.</source>
        <translation>La position et la taille des deux fenêtres principales sont enregistrées, ainsi que les thèmes et les lignes de chaque thème : tout est de nouveau là au prochain lancement de Notara 2. Chaque modification va aussitôt dans son fichier, en arrière-plan, en moins d&apos;une seconde : une ligne ou un thème que vous ajoutez, modifiez, supprimez, déplacez, triez ou importez est en sécurité même si l&apos;ordinateur s&apos;arrête un instant plus tard. Un thème que vous renommez emporte son fichier de lignes en une seule étape, de sorte que les deux concordent toujours. Tout est gardé dans des fichiers texte simples dans le dossier « Notara 2 » de votre dossier de configuration (en général ~/.config/Notara 2) : les thèmes dans notaratopics.txt, les lignes de chaque thème dans un fichier nommé d&apos;après le thème, et les positions des fenêtres dans notara2.txt. Les fichiers sont du texte UTF-8 ; quand un fichier modifié avec un autre programme contient des caractères dans l&apos;encodage Windows-1252 (Latin-1), chacun est lu comme le caractère qu&apos;il représente et enregistré à nouveau en UTF-8. D&apos;autres programmes peuvent modifier ces fichiers pendant que Notara 2 est ouvert, et ce qu&apos;ils écrivent n&apos;est jamais écrasé sans vous demander : si vous n&apos;avez rien modifié dans la fenêtre, leur modification y apparaît aussitôt ; si vous avez tous deux modifié un fichier, Notara 2 fusionne les deux ligne par ligne : une ligne qu&apos;un côté a ajoutée, modifiée ou supprimée est ajoutée, modifiée ou supprimée, votre ordre est conservé, et « Les lignes modifiées par un autre programme ont été fusionnées » s&apos;affiche un instant dans le titre. Une ligne que les deux ont modifiée différemment est gardée dans ses deux versions, un message la nomme, et le fichier entier de l&apos;autre programme va aussi dans le dossier « Conflicts » de ce même dossier, nommé avec l&apos;heure. Seulement quand l&apos;autre version ne contient aucune ligne que Notara 2 sait lire, il demande s&apos;il faut garder les deux, utiliser l&apos;autre version ou ne rien enregistrer pour l&apos;instant ; la version qui cède va dans « Conflicts ». Une copie qu&apos;un outil de synchronisation laisse à côté d&apos;un fichier (« Doctors (conflicted copy ...).txt », « Doctors.sync-conflict-....txt ») est proposée quand le thème s&apos;ouvre ou que la copie apparaît : Fusionner ajoute chaque ligne de la copie qui manque au thème et déplace la copie dans « Conflicts » ; Pas maintenant redemande la prochaine fois. Une fenêtre qui devient active regarde son fichier, de sorte que les modifications faites sur un autre ordinateur apparaissent même là où le dossier ne signale rien. Un fichier qu&apos;un autre programme a supprimé est écrit à nouveau lors du prochain enregistrement de Notara 2. Ce que vous tapez dans ce texte d&apos;aide n&apos;est pas enregistré, pas plus qu&apos;une recherche.</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Rows</source>
        <translation>Importer des lignes</translation>
    </message>
    <message>
        <source>Rows from &quot;%1&quot;:</source>
        <translation>Lignes de « %1 » :</translation>
    </message>
    <message>
        <source>The first line holds headings, not a row</source>
        <translation>La première ligne contient des en-têtes, pas une ligne</translation>
    </message>
    <message>
        <source>Line %1 opens a quote that never closes; the rest of the file would be read into one value. Only the rows before that line will be added.</source>
        <translation>La ligne %1 ouvre un guillemet qui ne se ferme jamais ; le reste du fichier serait lu comme une seule valeur. Seules les lignes avant celle-ci seront ajoutées.</translation>
    </message>
    <message>
        <source>1 row will be added.</source>
        <translation>1 ligne sera ajoutée.</translation>
    </message>
    <message>
        <source>%1 rows will be added.</source>
        <translation>%1 lignes seront ajoutées.</translation>
    </message>
    <message>
        <source> Some lines have %1 values: only the first %2 are imported.</source>
        <translation> Certaines lignes ont %1 valeurs : seules les %2 premières sont importées.</translation>
    </message>
    <message>
        <source>About %1 rows will be added.</source>
        <translation>Environ %1 lignes seront ajoutées.</translation>
    </message>
    <message>
        <source>The rows of the whole file will be added.</source>
        <translation>Les lignes du fichier entier seront ajoutées.</translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>U&amp;ndo</source>
        <translation>Annu&amp;ler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Réta&amp;blir</translation>
    </message>
    <message>
        <source>Notara 2 has found &quot;%1&quot; beside &quot;%2&quot;: a copy that a sync tool left when the file was changed in two places at once.

Merge adds every row of the copy that the list does not hold yet, and then moves the copy to the folder &quot;%3&quot;.  Not Now leaves the copy where it is until the list is next opened.</source>
        <translation>Notara 2 a trouvé « %1 » à côté de « %2 » : une copie qu&apos;un outil de synchronisation a laissée quand le fichier a été modifié à deux endroits à la fois.

Fusionner ajoute chaque ligne de la copie que la liste ne contient pas encore, puis déplace la copie dans le dossier « %3 ».  Pas maintenant laisse la copie où elle est jusqu&apos;à la prochaine ouverture de la liste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no rows that Notara 2 can merge; it is left where it is.</source>
        <translation>« %1 » ne contient aucune ligne que Notara 2 puisse fusionner ; le fichier reste où il est.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; could not be merged: %2.</source>
        <translation>La copie « %1 » n&apos;a pas pu être fusionnée : %2.</translation>
    </message>
</context>
<context>
    <name>MenuBars</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Print &amp;Help</source>
        <translation>Imprimer l&apos;&amp;aide</translation>
    </message>
    <message>
        <source>Print &amp;Information</source>
        <translation>Imprimer les &amp;informations</translation>
    </message>
    <message>
        <source>&amp;Show Help</source>
        <translation>Afficher l&apos;&amp;aide</translation>
    </message>
    <message>
        <source>&amp;Help </source>
        <translation>Ai&amp;de </translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Export Topics...</source>
        <translation>&amp;Exporter les thèmes...</translation>
    </message>
    <message>
        <source>&amp;Check for Update</source>
        <translation>&amp;Mise à jour</translation>
    </message>
    <message>
        <source>Check &amp;Now</source>
        <translation>&amp;Vérifier maintenant</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>&amp;Export Rows...</source>
        <translation>&amp;Exporter les lignes...</translation>
    </message>
    <message>
        <source>I&amp;mport Rows...</source>
        <translation>I&amp;mporter des lignes...</translation>
    </message>
</context>
<context>
    <name>PlacedWindow</name>
    <message>
        <source>Start of the window</source>
        <translation>Début de la fenêtre</translation>
    </message>
    <message>
        <source>Press Tab to reach the list, the fields and the buttons</source>
        <translation>Appuyez sur Tab pour atteindre la liste, les champs et les boutons</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Sorry, nothing was printed: the printer or the file to print to could not be opened.</source>
        <translation>Désolé, rien n&apos;a été imprimé : l&apos;imprimante ou le fichier où imprimer n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Sorry, the help text cannot be printed: the printable area of the page is too small. Choose a larger paper size and try again.</source>
        <translation>Désolé, le texte d&apos;aide ne peut pas être imprimé : la zone imprimable de la page est trop petite. Choisissez un format de papier plus grand et réessayez.</translation>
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
        <translation>Texte séparé par des tabulations (*.txt *.tsv)</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>Lecture de « %1 »...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import Rows</source>
        <translation>Importer des lignes</translation>
    </message>
    <message>
        <source>The rows could not be exported to &quot;%1&quot;: %2.</source>
        <translation>Les lignes n&apos;ont pas pu être exportées vers « %1 » : %2.</translation>
    </message>
    <message>
        <source>CSV or TAB-separated text (*.csv *.txt *.tsv)</source>
        <translation>CSV ou texte séparé par des tabulations (*.csv *.txt *.tsv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read: %2. Nothing was imported.</source>
        <translation>« %1 » n&apos;a pas pu être lu : %2. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text file. Nothing was imported.</source>
        <translation>« %1 » n&apos;est pas un fichier texte. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; opens a quote that never closes, so the whole file would be read into one value. Nothing was imported.</source>
        <translation>La ligne %1 de « %2 » ouvre un guillemet qui ne se ferme jamais, de sorte que tout le fichier serait lu comme une seule valeur. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no rows. Nothing was imported.</source>
        <translation>« %1 » ne contient aucune ligne. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; opens a quote that never closes, so the rest of the file would be read into one value. Add the %3 before that line?</source>
        <translation>La ligne %1 de « %2 » ouvre un guillemet qui ne se ferme jamais, si bien que le reste du fichier serait lu dans une seule valeur. Ajouter les %3 avant cette ligne ?</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot; is not UTF-8 text like the lines before it: each of its characters that is not would be read as Windows-1252. Add the %3?</source>
        <translation>La ligne %1 de « %2 » n&apos;est pas du texte UTF-8 comme les lignes qui la précèdent : chacun de ses caractères qui n&apos;en est pas serait lu comme du Windows-1252. Ajouter les %3 ?</translation>
    </message>
</context>
<context>
    <name>RowsFileRename</name>
    <message>
        <source>it has gone</source>
        <translation>il a disparu</translation>
    </message>
</context>
<context>
    <name>SavePrefs</name>
    <message>
        <source>The window positions could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Les positions des fenêtres n&apos;ont pas pu être enregistrées dans « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>TableDocument</name>
    <message>
        <source>Add %1</source>
        <translation>Ajout (%1)</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Modification (%1)</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Suppression (%1)</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Déplacement (%1)</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Tri par %1</translation>
    </message>
    <message>
        <source>Import %1s</source>
        <translation>Import (%1s)</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renommage (%1)</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
</context>
<context>
    <name>TablePrintLayout</name>
    <message>
        <source>Page </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>Notara 2 Topics</source>
        <translation>Notara 2 Thèmes</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Col 1 Header</source>
        <translation>En-tête col. 1</translation>
    </message>
    <message>
        <source>Col 2 Header</source>
        <translation>En-tête col. 2</translation>
    </message>
    <message>
        <source>Col 3 Header</source>
        <translation>En-tête col. 3</translation>
    </message>
    <message>
        <source>Col 4 Header</source>
        <translation>En-tête col. 4</translation>
    </message>
    <message>
        <source>Col 5 Header</source>
        <translation>En-tête col. 5</translation>
    </message>
    <message>
        <source>Notara 2 - </source>
        <translation>Notara 2 - </translation>
    </message>
    <message>
        <source>See next line</source>
        <translation>Voir ligne suivante</translation>
    </message>
</context>
<context>
    <name>UserAnswers</name>
    <message>
        <source>Keep Both</source>
        <translation>Garder les deux</translation>
    </message>
    <message>
        <source>Use the Other Version</source>
        <translation>Utiliser l&apos;autre version</translation>
    </message>
    <message>
        <source>Go to Website</source>
        <translation>Aller sur le site</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Pas maintenant</translation>
    </message>
</context>
<context>
    <name>WatchedFile</name>
    <message>
        <source>the other version could not be moved to &quot;%1&quot; (%2)</source>
        <translation>l&apos;autre version n&apos;a pas pu être déplacée vers « %1 » (%2)</translation>
    </message>
</context>
<context>
    <name>Window1</name>
    <message>
        <source>Topic</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Col 1</source>
        <translation>Colonne 1</translation>
    </message>
    <message>
        <source>Col 2</source>
        <translation>Colonne 2</translation>
    </message>
    <message>
        <source>Col 3</source>
        <translation>Colonne 3</translation>
    </message>
    <message>
        <source>Col 4</source>
        <translation>Colonne 4</translation>
    </message>
    <message>
        <source>Col 5</source>
        <translation>Colonne 5</translation>
    </message>
    <message>
        <source>Topics Window</source>
        <translation>Fenêtre des thèmes</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>the list of Topics</source>
        <translation>la liste des thèmes</translation>
    </message>
    <message>
        <source>The list of Topics could not be read from &quot;%1&quot;: %2.  The file will be left as it is.</source>
        <translation>La liste des thèmes n&apos;a pas pu être lue depuis « %1 » : %2.  Le fichier restera tel quel.</translation>
    </message>
    <message>
        <source>The list of Topics was not saved, so that &quot;%1&quot;, which could not be read, is left as it is.</source>
        <translation>La liste des thèmes n&apos;a pas été enregistrée, pour que « %1 », qui n&apos;a pas pu être lu, reste tel quel.</translation>
    </message>
    <message>
        <source>The list of Topics could not be saved to &quot;%1&quot;: %2.</source>
        <translation>La liste des thèmes n&apos;a pas pu être enregistrée dans « %1 » : %2.</translation>
    </message>
    <message>
        <source>  Quit again to leave without saving.</source>
        <translation>  Quittez à nouveau pour partir sans enregistrer.</translation>
    </message>
    <message>
        <source>  Press Use again to open the Topic without saving the list.</source>
        <translation>  Cliquez à nouveau sur Ouvrir pour ouvrir le thème sans enregistrer la liste.</translation>
    </message>
    <message>
        <source>The Topic must have a name and the name must be unique!</source>
        <translation>Le thème doit avoir un nom, et ce nom doit être unique !</translation>
    </message>
    <message>
        <source>Sorry, that Topic already exists!  Try another name.</source>
        <translation>Désolé, ce thème existe déjà !  Essayez un autre nom.</translation>
    </message>
    <message>
        <source>First, click on a Topic to update!</source>
        <translation>Cliquez d&apos;abord sur le thème à modifier !</translation>
    </message>
    <message>
        <source>Sorry, that Topic already exists!  You cannot update!</source>
        <translation>Désolé, ce thème existe déjà !  Impossible de modifier !</translation>
    </message>
    <message>
        <source>Are you sure that you want to change the Topic&apos;s name from %1 to %2?</source>
        <translation>Voulez-vous vraiment changer le nom du thème de %1 en %2 ?</translation>
    </message>
    <message>
        <source>Sorry, the Topic cannot be renamed: a file named &quot;%1&quot; already exists, and the rows of %2 would be lost.</source>
        <translation>Désolé, le thème ne peut pas être renommé : un fichier nommé « %1 » existe déjà, et les lignes de %2 seraient perdues.</translation>
    </message>
    <message>
        <source>Sorry, the Topic cannot be renamed: its rows file &quot;%1&quot; could not be renamed (%2).</source>
        <translation>Désolé, le thème ne peut pas être renommé : son fichier de lignes « %1 » n&apos;a pas pu être renommé (%2).</translation>
    </message>
    <message>
        <source>First, you must select a Topic!</source>
        <translation>D&apos;abord, vous devez choisir un thème !</translation>
    </message>
    <message>
        <source>First, click on a row to delete!</source>
        <translation>Cliquez d&apos;abord sur la ligne à supprimer !</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this topic?</source>
        <translation>Voulez-vous vraiment supprimer ce thème ?</translation>
    </message>
    <message>
        <source>Sorry, the Topic %1 cannot be brought back: a Topic of that name exists now.</source>
        <translation>Désolé, le thème %1 ne peut pas être rétabli : un thème de ce nom existe maintenant.</translation>
    </message>
    <message>
        <source>Sorry, the rows of %1 cannot be brought back from &quot;%2&quot;: %3.</source>
        <translation>Désolé, les lignes de %1 ne peuvent pas être rétablies depuis « %2 » : %3.</translation>
    </message>
    <message>
        <source>Export Topics</source>
        <translation>Exporter les thèmes</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Thèmes</translation>
    </message>
    <message>
        <source>Every topic with the names of its columns. Choose one to change or delete it; double-click it to use it.</source>
        <translation>Chaque thème avec les noms de ses colonnes. Choisissez-en un pour le modifier ou le supprimer ; double-cliquez dessus pour l&apos;utiliser.</translation>
    </message>
    <message>
        <source>The name of the topic to add, change or use</source>
        <translation>Le nom du thème à ajouter, modifier ou utiliser</translation>
    </message>
    <message>
        <source>The name of one of the topic&apos;s five columns</source>
        <translation>Le nom d&apos;une des cinq colonnes du thème</translation>
    </message>
    <message>
        <source>Adds the topic typed in the fields</source>
        <translation>Ajoute le thème saisi dans les champs</translation>
    </message>
    <message>
        <source>Changes the chosen topic to the one in the fields</source>
        <translation>Remplace le thème choisi par celui des champs</translation>
    </message>
    <message>
        <source>Opens the topic named in the fields</source>
        <translation>Ouvre le thème nommé dans les champs</translation>
    </message>
    <message>
        <source>Deletes the chosen topic and its rows</source>
        <translation>Supprime le thème choisi et ses lignes</translation>
    </message>
    <message>
        <source>Saves everything and ends Notara 2</source>
        <translation>Enregistre tout et quitte Notara 2</translation>
    </message>
</context>
<context>
    <name>Window2</name>
    <message>
        <source>Row</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>Col 1</source>
        <translation>Colonne 1</translation>
    </message>
    <message>
        <source>Col 2</source>
        <translation>Colonne 2</translation>
    </message>
    <message>
        <source>Col 3</source>
        <translation>Colonne 3</translation>
    </message>
    <message>
        <source>Col 4</source>
        <translation>Colonne 4</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Thèmes</translation>
    </message>
    <message>
        <source>Col 5</source>
        <translation>Colonne 5</translation>
    </message>
    <message>
        <source>the rows of %1</source>
        <translation>les lignes de %1</translation>
    </message>
    <message>
        <source>The rows of %1 could not be read from &quot;%2&quot;: %3.  The file will be left as it is.</source>
        <translation>Les lignes de %1 n&apos;ont pas pu être lues depuis « %2 » : %3.  Le fichier restera tel quel.</translation>
    </message>
    <message>
        <source>The rows of %1 were not saved, so that &quot;%2&quot;, which could not be read, is left as it is.</source>
        <translation>Les lignes de %1 n&apos;ont pas été enregistrées, pour que « %2 », qui n&apos;a pas pu être lu, reste tel quel.</translation>
    </message>
    <message>
        <source>The rows of %1 could not be saved to &quot;%2&quot;: %3.</source>
        <translation>Les lignes de %1 n&apos;ont pas pu être enregistrées dans « %2 » : %3.</translation>
    </message>
    <message>
        <source>  Quit again to leave without saving.</source>
        <translation>  Quittez à nouveau pour partir sans enregistrer.</translation>
    </message>
    <message>
        <source>  Press Topics again to leave without saving the rows.</source>
        <translation>  Cliquez à nouveau sur Thèmes pour partir sans enregistrer les lignes.</translation>
    </message>
    <message>
        <source>The Row must have a name!</source>
        <translation>La ligne doit avoir un nom !</translation>
    </message>
    <message>
        <source>First, click on a row to update!</source>
        <translation>Cliquez d&apos;abord sur la ligne à modifier !</translation>
    </message>
    <message>
        <source>Are you sure that you want to make this change?</source>
        <translation>Voulez-vous vraiment faire cette modification ?</translation>
    </message>
    <message>
        <source>First, click on a row to delete!</source>
        <translation>Cliquez d&apos;abord sur la ligne à supprimer !</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete this row?</source>
        <translation>Voulez-vous vraiment supprimer cette ligne ?</translation>
    </message>
    <message>
        <source>Export Rows</source>
        <translation>Exporter les lignes</translation>
    </message>
    <message>
        <source>The rows of the topic. Choose one to change or delete it.</source>
        <translation>Les lignes du thème. Choisissez-en une pour la modifier ou la supprimer.</translation>
    </message>
    <message>
        <source>A value of the row to add or change</source>
        <translation>Une valeur de la ligne à ajouter ou à modifier</translation>
    </message>
    <message>
        <source>Adds the row typed in the fields</source>
        <translation>Ajoute la ligne saisie dans les champs</translation>
    </message>
    <message>
        <source>Changes the chosen row to the one in the fields</source>
        <translation>Remplace la ligne choisie par celle des champs</translation>
    </message>
    <message>
        <source>Deletes the chosen row</source>
        <translation>Supprime la ligne choisie</translation>
    </message>
    <message>
        <source>Saves the rows and goes back to the list of topics</source>
        <translation>Enregistre les lignes et revient à la liste des thèmes</translation>
    </message>
    <message>
        <source>Rows of %1</source>
        <translation>Lignes de %1</translation>
    </message>
    <message>
        <source>Col %1</source>
        <translation>Colonne %1</translation>
    </message>
</context>
<context>
    <name>selfTest</name>
    <message>
        <source>Self Test</source>
        <translation>Autotest</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Vérifier la version</translation>
    </message>
    <message>
        <source>Asks the maker&apos;s web site whether a newer version is out</source>
        <translation>Demande au site web de l&apos;éditeur si une version plus récente est sortie</translation>
    </message>
</context>
<context>
    <name>updateWindow</name>
    <message>
        <source>You are using the current version. No update is available.</source>
        <translation>Vous utilisez la version actuelle. Aucune mise à jour n&apos;est disponible.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Le serveur est introuvable.</translation>
    </message>
    <message>
        <source>The server did not answer in %1 %2.</source>
        <translation>Le serveur n&apos;a pas répondu en %1 %2.</translation>
    </message>
    <message>
        <source>second</source>
        <translation>seconde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Recherche de mise à jour...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>The website&apos;s answer was empty.</source>
        <translation>La réponse du site était vide.</translation>
    </message>
    <message>
        <source>The website&apos;s answer could not be read.</source>
        <translation>La réponse du site n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The website&apos;s answer holds no version number.</source>
        <translation>La réponse du site ne contient aucun numéro de version.</translation>
    </message>
    <message>
        <source>This version is current.</source>
        <translation>Cette version est à jour.</translation>
    </message>
    <message>
        <source>There was a communication error with the website. Please try again later.</source>
        <translation>Une erreur de communication avec le site est survenue. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source> (Code: %1)</source>
        <translation> (code : %1)</translation>
    </message>
    <message>
        <source>Version %1 is now available. (You are using version %2.) </source>
        <translation>La version %1 est maintenant disponible. (Vous utilisez la version %2.) </translation>
    </message>
    <message>
        <source>This is a free upgrade. Would you like to automatically download this update (using your web browser)?</source>
        <translation>Cette mise à niveau est gratuite. Voulez-vous télécharger automatiquement cette mise à jour (avec votre navigateur web) ?</translation>
    </message>
    <message>
        <source>This is a paid upgrade. Would you like to automatically download the trial version (using your web browser)?</source>
        <translation>Cette mise à niveau est payante. Voulez-vous télécharger automatiquement la version d&apos;essai (avec votre navigateur web) ?</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>Nouvelle version disponible !</translation>
    </message>
    <message>
        <source>Progress of the check</source>
        <translation>Progression de la vérification</translation>
    </message>
    <message>
        <source>Stops the check</source>
        <translation>Arrête la vérification</translation>
    </message>
</context>
</TS>
