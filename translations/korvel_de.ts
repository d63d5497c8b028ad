<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ColourScheme</name>
    <message>
        <source>korvel: KORVEL_COLOR_SCHEME=%1 is neither light nor dark; the desktop&apos;s colour scheme is followed</source>
        <translation>korvel: KORVEL_COLOR_SCHEME=%1 ist weder light noch dark; das Farbschema der Arbeitsumgebung gilt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Makes a table of contents or a drop-down menu page for a folder of HTML pages.</source>
        <translation>Erstellt ein Inhaltsverzeichnis oder eine Seite mit Dropdown-Menü für einen Ordner mit HTML-Seiten.</translation>
    </message>
    <message>
        <source>Include subfolders: list the pages of DIR&apos;s subfolders too, as paths such as sub/page.htm.</source>
        <translation>Unterordner einbeziehen: auch die Seiten in den Unterordnern von DIR auflisten, als Pfade wie sub/page.htm.</translation>
    </message>
    <message>
        <source>The folder of pages to open, as if chosen with Select Directory and OK.</source>
        <translation>Der Ordner mit den Seiten, der geöffnet wird, als wäre er mit „Ordner wählen“ und OK gewählt.</translation>
    </message>
    <message>
        <source>too many arguments; see korvel --help</source>
        <translation>zu viele Argumente; siehe korvel --help</translation>
    </message>
    <message>
        <source>
Environment:
  KORVEL_COLOR_SCHEME=light|dark
                 Draw the windows light or dark, whatever the desktop&apos;s
                 colour scheme; unset, Korvel follows the desktop&apos;s.
</source>
        <translation>
Umgebungsvariablen:
  KORVEL_COLOR_SCHEME=light|dark
                 Fenster hell oder dunkel, unabhängig von der Arbeitsumgebung;
                 nicht gesetzt: Korvel folgt dem Farbschema der Arbeitsumgebung.
</translation>
    </message>
</context>
<context>
    <name>FindReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
</context>
<context>
    <name>FontColourDialog</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>&amp;Colour:</source>
        <translation>&amp;Farbe:</translation>
    </message>
</context>
<context>
    <name>KorvelError</name>
    <message>
        <source>An empty entry names no file</source>
        <translation>Ein leerer Eintrag nennt keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an absolute path; an entry is a path inside the project folder</source>
        <translation>„%1“ ist ein absoluter Pfad; ein Eintrag ist ein Pfad im Projektordner</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads out of the project folder (&quot;..&quot;)</source>
        <translation>„%1“ führt aus dem Projektordner hinaus („..“)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads out of the project folder through the symbolic link &quot;%2&quot;</source>
        <translation>„%1“ führt über die symbolische Verknüpfung „%2“ aus dem Projektordner hinaus</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Cannot list %1
It holds more than %2 matching entries</source>
        <translation>%1 kann nicht aufgelistet werden
Der Ordner enthält mehr als %2 passende Einträge</translation>
    </message>
    <message>
        <source>Cannot open directory %1
%2</source>
        <translation>Ordner %1 kann nicht geöffnet werden
%2</translation>
    </message>
    <message>
        <source>%1: a symbolic link that leads out of the folder</source>
        <translation>%1: eine symbolische Verknüpfung, die aus dem Ordner hinausführt</translation>
    </message>
    <message>
        <source>Is a FIFO</source>
        <translation>Ist eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>Is a device</source>
        <translation>Ist ein Gerät</translation>
    </message>
    <message>
        <source>Is a socket</source>
        <translation>Ist ein Socket</translation>
    </message>
    <message>
        <source>Is not a regular file</source>
        <translation>Ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>The last save of the project in %1 stopped part way and cannot be finished:
%2: %3</source>
        <translation>Das letzte Speichern des Projekts in %1 brach mittendrin ab und kann nicht abgeschlossen werden:
%2: %3</translation>
    </message>
    <message>
        <source>The project cannot be saved: these file names hold a line break or a NUL, which a line of %1 cannot hold
%2</source>
        <translation>Das Projekt kann nicht gespeichert werden: Diese Dateinamen enthalten einen Zeilenumbruch oder ein NUL-Zeichen, das eine Zeile von %1 nicht aufnehmen kann
%2</translation>
    </message>
    <message>
        <source>Line %1 of %2 is empty: it names no file.</source>
        <translation>Zeile %1 von %2 ist leer: Sie nennt keine Datei.</translation>
    </message>
    <message>
        <source>A previous saved project does not exist.</source>
        <translation>Es gibt kein zuvor gespeichertes Projekt.</translation>
    </message>
    <message>
        <source>A save of it did not finish, and its old bytes could not be put back from %1: %2</source>
        <translation>Ein Speichern der Datei wurde nicht beendet, und ihr alter Inhalt konnte nicht aus %1 zurückgeholt werden: %2</translation>
    </message>
    <message>
        <source>The last save of %1 did not finish; the file has been put back as it was before that save.</source>
        <translation>Das letzte Speichern von %1 wurde nicht beendet; die Datei ist wieder so, wie sie vor diesem Speichern war.</translation>
    </message>
    <message>
        <source>Its old bytes cannot be kept in %1 while it is written over: %2</source>
        <translation>Ihr alter Inhalt kann beim Überschreiben nicht in %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>The file has %1; files of up to %2 are read.</source>
        <translation>Die Datei hat %1; gelesen werden Dateien bis %2.</translation>
    </message>
    <message>
        <source>The file has more than %1; files of up to %1 are read.</source>
        <translation>Die Datei hat mehr als %1; gelesen werden Dateien bis %1.</translation>
    </message>
    <message>
        <source>Find has reached the end of the page.</source>
        <translation>Die Suche hat das Ende der Seite erreicht.</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>The file has %1; a title is looked for in the first %2 of a file only.</source>
        <translation>Die Datei hat %1; ein Titel wird nur in den ersten %2 einer Datei gesucht.</translation>
    </message>
    <message>
        <source>Its title is longer than %1.</source>
        <translation>Ihr Titel ist länger als %1.</translation>
    </message>
    <message>
        <source>The file has %1; the %2 opens files of up to %3.</source>
        <translation>Die Datei hat %1; %2 öffnet Dateien bis %3.</translation>
    </message>
    <message>
        <source>The file has more than %1 lines; the %2 opens files of up to %1 lines.</source>
        <translation>Die Datei hat mehr als %1 Zeilen; %2 öffnet Dateien bis %1 Zeilen.</translation>
    </message>
    <message>
        <source>Line %1 has %2 characters; the %3 opens files whose lines have at most %4 characters.</source>
        <translation>Zeile %1 hat %2 Zeichen; %3 öffnet Dateien, deren Zeilen höchstens %4 Zeichen haben.</translation>
    </message>
</context>
<context>
    <name>MissingMarkDelegate</name>
    <message>
        <source>(missing) %1</source>
        <translation>(fehlt) %1</translation>
    </message>
</context>
<context>
    <name>PaneDocument</name>
    <message>
        <source>%1 was removed from disk since it was opened. Save it again?</source>
        <translation>%1 wurde seit dem Öffnen vom Datenträger entfernt. Erneut speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1 was changed on disk since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen auf dem Datenträger geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>%1 is Latin-1; save it as UTF-8?</source>
        <translation>%1 ist in Latin-1 geschrieben; als UTF-8 speichern?</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Als UTF-8 speichern</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
</context>
<context>
    <name>ProjectWatch</name>
    <message>
        <source>1 entry is missing: its file is gone.</source>
        <translation>1 Eintrag fehlt: Seine Datei ist nicht mehr da.</translation>
    </message>
    <message>
        <source>%1 entries are missing: their files are gone.</source>
        <translation>%1 Einträge fehlen: Ihre Dateien sind nicht mehr da.</translation>
    </message>
    <message>
        <source>No entry is missing now.</source>
        <translation>Jetzt fehlt kein Eintrag mehr.</translation>
    </message>
    <message>
        <source>1 page in the folder is not in the project. Add it at the end?</source>
        <translation>1 Seite im Ordner gehört nicht zum Projekt. Am Ende hinzufügen?</translation>
    </message>
    <message>
        <source>%1 pages in the folder are not in the project. Add them at the end?</source>
        <translation>%1 Seiten im Ordner gehören nicht zum Projekt. Am Ende hinzufügen?</translation>
    </message>
</context>
<context>
    <name>RecentFoldersMenu</name>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>&amp;Zuletzt verwendete Ordner</translation>
    </message>
    <message>
        <source>Open one of the last project folders in the directory dialog.</source>
        <translation>Einen der letzten Projektordner im Ordnerfenster öffnen.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists; it is removed from Recent Folders.</source>
        <translation>Den Ordner %1 gibt es nicht mehr; er wird aus „Zuletzt verwendete Ordner“ entfernt.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Select Directory</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Load the names of the files to be included in the project.</source>
        <translation>Die Namen der Dateien laden, die zum Projekt gehören sollen.</translation>
    </message>
    <message>
        <source>Load Project</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>If you have saved a previous project, you can reload it by pressing this button</source>
        <translation>Haben Sie früher ein Projekt gespeichert, laden Sie es mit dieser Schaltfläche wieder</translation>
    </message>
    <message>
        <source>SaveProjectButton</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Press this button to save the current project. </source>
        <translation>Mit dieser Schaltfläche speichern Sie das aktuelle Projekt. </translation>
    </message>
    <message>
        <source>Edit Descriptions:</source>
        <translation>Beschreibung ändern:</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Press this button or press return to enter the description you have entered in the box on the left.</source>
        <translation>Klicken Sie hier oder drücken Sie die Eingabetaste, um die links eingegebene Beschreibung zu übernehmen.</translation>
    </message>
    <message>
        <source>Write Drop-down Menu</source>
        <translation>Dropdown-Menü</translation>
    </message>
    <message>
        <source>After selecting the directory, create a menu.</source>
        <translation>Nach der Wahl des Ordners ein Menü erstellen.</translation>
    </message>
    <message>
        <source>Write TOC Code</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>After selecting the files, create a TOC.</source>
        <translation>Nach der Wahl der Dateien ein Inhaltsverzeichnis erstellen.</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Dateinamen</translation>
    </message>
    <message>
        <source>List of filenames to include in the project. The selected file will appear below. Right click the mouse to delete.</source>
        <translation>Die Dateinamen des Projekts. Die gewählte Datei erscheint unten. Zum Löschen mit der rechten Maustaste klicken.</translation>
    </message>
    <message>
        <source>Descriptions</source>
        <translation>Beschreibungen</translation>
    </message>
    <message>
        <source>Descriptions: you can edit these using the box above. </source>
        <translation>Beschreibungen: Sie können sie im Feld darüber ändern. </translation>
    </message>
    <message>
        <source>Move Files in the list up or down. Use the scroll bars to view files!</source>
        <translation>Dateien in der Liste nach oben oder unten verschieben. Mit den Bildlaufleisten sehen Sie alle Dateien!</translation>
    </message>
    <message>
        <source>Delete Selected Item</source>
        <translation>Gewählten Eintrag löschen</translation>
    </message>
    <message>
        <source>Select an item in the list above and press here to delete it. </source>
        <translation>Wählen Sie oben einen Eintrag und klicken Sie hier, um ihn zu löschen. </translation>
    </message>
    <message>
        <source>Add Title from Fiile</source>
        <translation>Titel aus Datei übernehmen</translation>
    </message>
    <message>
        <source>Replace the current description with the title from the selected file. Use Tools Menu to Add Titles to All descriptions</source>
        <translation>Ersetzt die Beschreibung durch den Titel der gewählten Datei. Titel für alle Beschreibungen übernehmen Sie im Menü „Extras“</translation>
    </message>
    <message>
        <source>Open Text Editor</source>
        <translation>Texteditor öffnen</translation>
    </message>
    <message>
        <source>Open the text editor to save or edit your TOC or menu file. </source>
        <translation>Den Texteditor öffnen, um Ihr Inhaltsverzeichnis oder Menü zu speichern oder zu bearbeiten. </translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>This message shows when the file below is not saved.</source>
        <translation>Diese Meldung erscheint, wenn die Datei unten nicht gespeichert ist.</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>You can edit the descriptions below using this box. Press return when you have finished. </source>
        <translation>In diesem Feld ändern Sie die Beschreibungen darunter. Drücken Sie zum Abschluss die Eingabetaste. </translation>
    </message>
    <message>
        <source>Page code</source>
        <translation>Seitencode</translation>
    </message>
    <message>
        <source>Your TOC or menu 
will appear here</source>
        <translation>Ihr Inhaltsverzeichnis
oder Menü erscheint hier</translation>
    </message>
    <message>
        <source>Click the button below to open this file in the editor - for saving, etc</source>
        <translation>Mit der Schaltfläche darunter öffnen Sie diese Datei im Editor - zum Speichern usw.</translation>
    </message>
    <message>
        <source>Selected page</source>
        <translation>Gewählte Seite</translation>
    </message>
    <message>
        <source>The file you have selected above will appear here.</source>
        <translation>Die oben gewählte Datei erscheint hier.</translation>
    </message>
    <message>
        <source>Right click the mouse to open this page in the editor.</source>
        <translation>Mit der rechten Maustaste öffnen Sie diese Seite im Editor.</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Files ...</source>
        <translation>Dateien ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Menu ...</source>
        <translation>Menü ...</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Select Directory for Project</source>
        <translation>Ordner für das Projekt wählen</translation>
    </message>
    <message>
        <source>Open Selected File</source>
        <translation>Gewählte Datei öffnen</translation>
    </message>
    <message>
        <source>Open TOC or DD Menu File</source>
        <translation>Inhaltsverzeichnis oder Dropdown-Menü öffnen</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>TOC</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>Create a table of contents. </source>
        <translation>Ein Inhaltsverzeichnis erstellen. </translation>
    </message>
    <message>
        <source>With a button</source>
        <translation>Mit Schaltfläche</translation>
    </message>
    <message>
        <source>This makes a menu with a button</source>
        <translation>Erstellt ein Menü mit Schaltfläche</translation>
    </message>
    <message>
        <source>Without a button</source>
        <translation>Ohne Schaltfläche</translation>
    </message>
    <message>
        <source>This makes a menu without a button.</source>
        <translation>Erstellt ein Menü ohne Schaltfläche.</translation>
    </message>
    <message>
        <source>Add Title from File</source>
        <translation>Titel aus Datei übernehmen</translation>
    </message>
    <message>
        <source>This adds the TITLE from the file as a description for the selected item.</source>
        <translation>Übernimmt den TITLE der Datei als Beschreibung des gewählten Eintrags.</translation>
    </message>
    <message>
        <source>Add Titles to All Descriptions</source>
        <translation>Titel für alle Beschreibungen übernehmen</translation>
    </message>
    <message>
        <source>This adds the TITLES from the files as descriptions for all items.</source>
        <translation>Übernimmt den TITLE jeder Datei als Beschreibung ihres Eintrags.</translation>
    </message>
    <message>
        <source>The selected item is removed from the list. </source>
        <translation>Der gewählte Eintrag wird aus der Liste entfernt. </translation>
    </message>
    <message>
        <source>Sort by File Name</source>
        <translation>Nach Dateiname sortieren</translation>
    </message>
    <message>
        <source>This sorts the items by file name, numbers by their value (page2 before page10).</source>
        <translation>Sortiert die Einträge nach Dateiname, Zahlen nach ihrem Wert (page2 vor page10).</translation>
    </message>
    <message>
        <source>Sort by Description</source>
        <translation>Nach Beschreibung sortieren</translation>
    </message>
    <message>
        <source>This sorts the items by description, numbers by their value (page2 before page10).</source>
        <translation>Sortiert die Einträge nach Beschreibung, Zahlen nach ihrem Wert (page2 vor page10).</translation>
    </message>
    <message>
        <source>Useful Links</source>
        <translation>Nützliche Links</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Insert Title</source>
        <translation>Titel einfügen</translation>
    </message>
    <message>
        <source>&amp;Open this file in the text editor</source>
        <translation>Diese Datei im Text&amp;editor öffnen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As ...</source>
        <translation>Speichern &amp;unter ...</translation>
    </message>
    <message>
        <source>Save the text below in a file of your choice.</source>
        <translation>Den Text unten in einer Datei Ihrer Wahl speichern.</translation>
    </message>
    <message>
        <source>Create TOC</source>
        <translation>Inhaltsverzeichnis erstellen</translation>
    </message>
    <message>
        <source>Create Menu With Button</source>
        <translation>Menü mit Schaltfläche erstellen</translation>
    </message>
    <message>
        <source>Create a Menu Wthout a Button</source>
        <translation>Menü ohne Schaltfläche erstellen</translation>
    </message>
    <message>
        <source>Open File in Editor</source>
        <translation>Datei im Editor öffnen</translation>
    </message>
    <message>
        <source>File below not saved</source>
        <translation>Datei unten nicht gespeichert</translation>
    </message>
    <message>
        <source>Not the selected entry&apos;s file</source>
        <translation>Nicht die Datei des gewählten Eintrags</translation>
    </message>
    <message>
        <source>The descriptions or the order of the entries have changed since they were last saved. Discard the changes?</source>
        <translation>Die Beschreibungen oder die Reihenfolge der Einträge wurden seit dem letzten Speichern geändert. Die Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Table of Contents</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>Drop-Down Menu With Button</source>
        <translation>Dropdown-Menü mit Schaltfläche</translation>
    </message>
    <message>
        <source>Drop-Down Menu No Button</source>
        <translation>Dropdown-Menü ohne Schaltfläche</translation>
    </message>
    <message>
        <source>preview pane</source>
        <extracomment>Stands where a message reads &quot;the %2 opens files of up to ...&quot;; in German with its article (&quot;die Vorschau&quot;).</extracomment>
        <translation>die Vorschau</translation>
    </message>
    <message>
        <source>Move entry up</source>
        <translation>Eintrag nach oben</translation>
    </message>
    <message>
        <source>Move entry down</source>
        <translation>Eintrag nach unten</translation>
    </message>
    <message>
        <source>Entry commands</source>
        <translation>Befehle für Einträge</translation>
    </message>
    <message>
        <source>Page commands</source>
        <translation>Befehle für die Seite</translation>
    </message>
    <message>
        <source>Code commands</source>
        <translation>Befehle für den Code</translation>
    </message>
    <message>
        <source>Open the list of files for your project. </source>
        <translation>Die Dateiliste Ihres Projekts öffnen. </translation>
    </message>
    <message>
        <source>Build your project. Initially, these menus are disabled, until you load the filenames!</source>
        <translation>Ihr Projekt erstellen. Diese Menüs sind gesperrt, bis Sie die Dateinamen geladen haben!</translation>
    </message>
    <message>
        <source>Create a JavaScript drop-down menu. </source>
        <translation>Ein Dropdown-Menü in JavaScript erstellen. </translation>
    </message>
    <message>
        <source>Exit Program?</source>
        <translation>Programm beenden?</translation>
    </message>
    <message>
        <source>Save the project before exiting?</source>
        <translation>Das Projekt vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Project Not Saved ..</source>
        <translation>Projekt nicht gespeichert ..</translation>
    </message>
    <message>
        <source>Project Saved</source>
        <translation>Projekt gespeichert</translation>
    </message>
    <message>
        <source>Adding titles to all descriptions ...</source>
        <translation>Titel werden in alle Beschreibungen übernommen ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 is not shown: %2</source>
        <translation>%1 wird nicht angezeigt: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>and %1 more lines</source>
        <translation>und %1 weitere Zeilen</translation>
    </message>
    <message>
        <source>The project was not loaded: %1 holds entries that cannot be used.
%2</source>
        <translation>Das Projekt wurde nicht geladen: %1 enthält Einträge, die sich nicht verwenden lassen.
%2</translation>
    </message>
    <message>
        <source>The page leaves out 1 missing entry: %1</source>
        <translation>Die Seite lässt 1 fehlenden Eintrag aus: %1</translation>
    </message>
    <message>
        <source>The page leaves out %1 missing entries: %2</source>
        <translation>Die Seite lässt %1 fehlende Einträge aus: %2</translation>
    </message>
    <message>
        <source>
The page is in the output pane; only the scratch file was not written.</source>
        <translation>
Die Seite steht im Codefeld; nur die Zwischendatei wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>Save Text File</source>
        <translation>Textdatei speichern</translation>
    </message>
    <message>
        <source>HTML Files (*.htm* shtml.*)</source>
        <translation>HTML-Dateien (*.htm* shtml.*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Page &amp;Style</source>
        <translation>Seiten&amp;stil</translation>
    </message>
    <message>
        <source>Choose how the pages you write look.</source>
        <translation>Wählen Sie, wie die erstellten Seiten aussehen.</translation>
    </message>
    <message>
        <source>&amp;Classic</source>
        <translation>&amp;Klassisch</translation>
    </message>
    <message>
        <source>The pages as Korvel has always written them.</source>
        <translation>Die Seiten, wie Korvel sie schon immer schreibt.</translation>
    </message>
    <message>
        <source>&amp;Modern</source>
        <translation>&amp;Modern</translation>
    </message>
    <message>
        <source>Accessible pages for today&apos;s browsers, light or dark as the reader prefers.</source>
        <translation>Barrierefreie Seiten für heutige Browser, hell oder dunkel, wie es der Leser bevorzugt.</translation>
    </message>
    <message>
        <source>Page &amp;Title...</source>
        <translation>Seiten&amp;titel...</translation>
    </message>
    <message>
        <source>The title and heading of the modern pages.</source>
        <translation>Titel und Überschrift der modernen Seiten.</translation>
    </message>
    <message>
        <source>&amp;Copy Navigation Block</source>
        <translation>Navigationsblock &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy the modern page&apos;s navigation block, to include in your own pages.</source>
        <translation>Den Navigationsblock der modernen Seite kopieren, um ihn in eigene Seiten einzufügen.</translation>
    </message>
    <message>
        <source>Save Page &amp;As...</source>
        <translation>Seite speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the page in the code pane to a file.</source>
        <translation>Die Seite im Codefeld in einer Datei speichern.</translation>
    </message>
    <message>
        <source>&amp;View Page in Browser</source>
        <translation>Seite im &amp;Browser ansehen</translation>
    </message>
    <message>
        <source>Open the page in the code pane in your web browser.</source>
        <translation>Die Seite im Codefeld in Ihrem Webbrowser öffnen.</translation>
    </message>
    <message>
        <source>&amp;Trim Common Title Ending</source>
        <translation>Gemeinsames Titel&amp;ende entfernen</translation>
    </message>
    <message>
        <source>Remove the ending all descriptions share, such as the site&apos;s name.</source>
        <translation>Das Ende entfernen, das alle Beschreibungen gemeinsam haben, etwa den Namen der Website.</translation>
    </message>
    <message>
        <source>Export Site&amp;map...</source>
        <translation>Site&amp;map exportieren...</translation>
    </message>
    <message>
        <source>Write a sitemap of the entries for search engines.</source>
        <translation>Eine Sitemap der Einträge für Suchmaschinen schreiben.</translation>
    </message>
    <message>
        <source>Page Title</source>
        <translation>Seitentitel</translation>
    </message>
    <message>
        <source>The title and heading of the modern pages (empty for the page&apos;s own words):</source>
        <translation>Titel und Überschrift der modernen Seiten (leer für den eigenen Text der Seite):</translation>
    </message>
    <message>
        <source>The navigation block is on the clipboard</source>
        <translation>Der Navigationsblock ist in der Zwischenablage</translation>
    </message>
    <message>
        <source>There is no page yet: write one with &quot;Write TOC Code&quot; or &quot;Write Drop-down Menu&quot; first.</source>
        <translation>Es gibt noch keine Seite: Erstellen Sie zuerst eine mit „Inhaltsverzeichnis“ oder „Dropdown-Menü“.</translation>
    </message>
    <message>
        <source>Save Page As</source>
        <translation>Seite speichern unter</translation>
    </message>
    <message>
        <source>HTML Files (*.htm *.html *.shtml)</source>
        <translation>HTML-Dateien (*.htm *.html *.shtml)</translation>
    </message>
    <message>
        <source>Page saved as %1</source>
        <translation>Seite gespeichert als %1</translation>
    </message>
    <message>
        <source>The descriptions share no ending to trim</source>
        <translation>Die Beschreibungen haben kein gemeinsames Ende, das sich entfernen ließe</translation>
    </message>
    <message>
        <source>Trimmed &quot;%1&quot; from every description</source>
        <translation>„%1“ aus allen Beschreibungen entfernt</translation>
    </message>
    <message>
        <source>Export Sitemap</source>
        <translation>Sitemap exportieren</translation>
    </message>
    <message>
        <source>The web address of the project folder (http:// or https://):</source>
        <translation>Die Webadresse des Projektordners (http:// oder https://):</translation>
    </message>
    <message>
        <source>Sitemaps (*.xml)</source>
        <translation>Sitemaps (*.xml)</translation>
    </message>
    <message>
        <source>Sitemap written to %1</source>
        <translation>Sitemap in %1 geschrieben</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Select the Directory Containing Your Files.</source>
        <translation>Wählen Sie den Ordner mit Ihren Dateien.</translation>
    </message>
    <message>
        <source>File &amp;&amp; Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>List of Files in Your Selected Directory. </source>
        <translation>Die Dateien im gewählten Ordner. </translation>
    </message>
    <message>
        <source>&amp;Directories</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Double click to open branches! </source>
        <translation>Zum Aufklappen doppelklicken! </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Select your drive.</source>
        <translation>Wählen Sie Ihr Laufwerk.</translation>
    </message>
    <message>
        <source>List Files of &amp;Type</source>
        <translation>Dateien vom &amp;Typ</translation>
    </message>
    <message>
        <source>HTML Files</source>
        <translation>HTML-Dateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>List the pages of the subfolders too.</source>
        <translation>Auch die Seiten in den Unterordnern auflisten.</translation>
    </message>
    <message>
        <source>Include &amp;subfolders</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Click to use this directory.</source>
        <translation>Klicken, um diesen Ordner zu verwenden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot open directory %1</source>
        <translation>Ordner %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>Folders not read: %1</source>
        <translation>Nicht gelesene Ordner: %1</translation>
    </message>
    <message>
        <source>Names not listed (not UTF-8): %1</source>
        <translation>Nicht aufgelistete Namen (kein UTF-8): %1</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Korvel Editor</source>
        <translation>Korvel-Editor</translation>
    </message>
    <message>
        <source>Open a File</source>
        <translation>Eine Datei öffnen</translation>
    </message>
    <message>
        <source>Save the file</source>
        <translation>Die Datei speichern</translation>
    </message>
    <message>
        <source>Open File in the Default Browser.</source>
        <translation>Die Datei im Standardbrowser öffnen.</translation>
    </message>
    <message>
        <source>Editor text</source>
        <translation>Editortext</translation>
    </message>
    <message>
        <source>Line and column</source>
        <translation>Zeile und Spalte</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Fi&amp;nd</source>
        <translation>Su&amp;chen</translation>
    </message>
    <message>
        <source>Text commands</source>
        <translation>Textbefehle</translation>
    </message>
    <message>
        <source>&amp;Open ...</source>
        <translation>Ö&amp;ffnen ...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As ...</source>
        <translation>Speichern &amp;unter ...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New HTML File</source>
        <translation>Neue HTML-Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>Schrift&amp;art</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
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
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Sellect All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Korvel Editor </source>
        <translation>Korvel-Editor</translation>
    </message>
    <message>
        <source>HTML Files (*.htm* shtml.*)</source>
        <translation>HTML-Dateien (*.htm* shtml.*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Zeile:</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>editor</source>
        <extracomment>Stands where a message reads &quot;the %2 opens files of up to ...&quot;; in German with its article (&quot;der Editor&quot;).</extracomment>
        <translation>der Editor</translation>
    </message>
    <message>
        <source>Korvel Editor ... %1</source>
        <translation>Korvel-Editor ... %1</translation>
    </message>
    <message>
        <source>File has changed. Save now?</source>
        <translation>Die Datei wurde geändert. Jetzt speichern?</translation>
    </message>
    <message>
        <source>Save Text File</source>
        <translation>Textdatei speichern</translation>
    </message>
    <message>
        <source>Ra Zizore - %1</source>
        <translation>Ra Zizore - %1</translation>
    </message>
    <message>
        <source>Open Text File</source>
        <translation>Textdatei öffnen</translation>
    </message>
    <message>
        <source>Korvel Editor  -%1</source>
        <translation>Korvel-Editor - %1</translation>
    </message>
    <message>
        <source>Please save the file first</source>
        <translation>Bitte speichern Sie die Datei zuerst</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Mein Dokument</translation>
    </message>
    <message>
        <source>Line:%1</source>
        <translation>Zeile:%1</translation>
    </message>
    <message>
        <source>Col: %1</source>
        <translation>Spalte: %1</translation>
    </message>
    <message>
        <source>File  has changed. Save now?</source>
        <translation>Die Datei wurde geändert. Jetzt speichern?</translation>
    </message>
</context>
<context>
    <name>TOKRightDlg</name>
    <message>
        <source>About ...</source>
        <translation>Über ...</translation>
    </message>
    <message>
        <source>On-line Help (Double-click!):</source>
        <translation>Online-Hilfe (Doppelklick!):</translation>
    </message>
    <message>
        <source>Double-click, or press Space, to open the help page</source>
        <translation>Doppelklicken oder die Leertaste drücken, um die Hilfeseite zu öffnen</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TUsefulLinksDlg1</name>
    <message>
        <source>Useful Links - Double-click and go ....</source>
        <translation>Nützliche Links - Doppelklick und los ....</translation>
    </message>
    <message>
        <source>Korvel On-line Help</source>
        <translation>Korvel-Online-Hilfe</translation>
    </message>
    <message>
        <source>Click, or press Space, to open the page</source>
        <translation>Klicken oder die Leertaste drücken, um die Seite zu öffnen</translation>
    </message>
    <message>
        <source>JavaScript Tutorial</source>
        <translation>JavaScript-Tutorial</translation>
    </message>
    <message>
        <source>HTML Tutorial</source>
        <translation>HTML-Tutorial</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1
This file is read-only. Choose another file.</source>
        <translation>%1
Diese Datei ist schreibgeschützt. Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Jetzt nicht</translation>
    </message>
</context>
<context>
    <name>korvel::EntryList</name>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
</TS>
