<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>app::FileMenu</name>
    <message>
        <source>der er ikke plads på disken</source>
        <translation>there is no room on the disk</translation>
    </message>
    <message>
        <source>disken er skrivebeskyttet</source>
        <translation>the disk is write-protected</translation>
    </message>
    <message>
        <source>du har ikke lov til at skrive der</source>
        <translation>you do not have permission to write there</translation>
    </message>
    <message>
        <source>der ligger en mappe med det navn</source>
        <translation>there is a folder of that name</translation>
    </message>
    <message>
        <source>mappen findes ikke</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>navnet hører til noget, der ikke er en almindelig fil</source>
        <translation>the name belongs to something that is not an ordinary file</translation>
    </message>
    <message>
        <source>«%1» kunne ikke gemmes: %2. Hverken «%3» eller «%4» er ændret.</source>
        <translation>“%1” could not be saved: %2. Neither “%3” nor “%4” has changed.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: det er ikke en almindelig fil.</source>
        <translation>“%1” cannot be opened: it is not an ordinary file.</translation>
    </message>
    <message>
        <source>der opstod en skrivefejl</source>
        <translation>a write error occurred</translation>
    </message>
    <message>
        <source>«%1» kunne ikke gemmes: %2. En tidligere fil med samme navn er uændret.</source>
        <translation>“%1” could not be saved: %2. An earlier file of the same name is unchanged.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: filen findes ikke.</source>
        <translation>“%1” cannot be opened: the file does not exist.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: det er en mappe.</source>
        <translation>“%1” cannot be opened: it is a folder.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: filen er større end %2 kB.</source>
        <translation>“%1” cannot be opened: the file is larger than %2 kB.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: der er ikke adgang til at læse den.</source>
        <translation>“%1” cannot be opened: you do not have permission to read it.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: der opstod en læsefejl.</source>
        <translation>“%1” cannot be opened: a read error occurred.</translation>
    </message>
    <message>
        <source>&amp;Filer</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Seneste &amp;filer</source>
        <translation>Recent &amp;files</translation>
    </message>
    <message>
        <source>&amp;Afslut</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Om %1 …</source>
        <translation>&amp;About %1 …</translation>
    </message>
    <message>
        <source>%1, version %2

%3

Ophavsret © 2026 Harmoval- og Sonavik-udviklerne.

%1 er fri software: du må give programmet videre og ændre det på de vilkår, som GNU General Public License, version 3 eller (hvis du vil) en senere version, fastsætter, sådan som Free Software Foundation har udgivet den. Programmet gives videre i håb om, at det er nyttigt, men UDEN NOGEN GARANTI, heller ikke for, at det kan sælges eller bruges til et bestemt formål.

Licens: GPL-3.0-or-later. Licensens tekst: https://www.gnu.org/licenses/gpl-3.0.html</source>
        <translation>%1, version %2

%3

Copyright © 2026 The Harmoval and Sonavik developers.

%1 is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version. It is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.

Licence: GPL-3.0-or-later. The licence&apos;s text: https://www.gnu.org/licenses/gpl-3.0.html</translation>
    </message>
    <message>
        <source>Om %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>app::ProgramWindow</name>
    <message>
        <source>&amp;Lyt</source>
        <translation>&amp;Listen</translation>
    </message>
    <message>
        <source>&amp;Vis</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Hjælp</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>gui::KeyboardPicture</name>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>C#</source>
        <translation>C#</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Eb</source>
        <translation>Eb</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>F#</source>
        <translation>F#</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>G#</source>
        <translation>G#</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Bb</source>
        <translation>B♭</translation>
    </message>
    <message>
        <source>H</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Klaveret på tastaturet</source>
        <translation>The piano on the keyboard</translation>
    </message>
    <message>
        <source>Page Down og Page Up flytter klaveret en oktav. Tasterne findes ved deres plads: på et tysk eller fransk tastatur spiller tasterne på de samme pladser.</source>
        <translation>Page Down and Page Up move the piano an octave. The keys are found by their place: on a German or French keyboard the keys in the same places play.</translation>
    </message>
</context>
<context>
    <name>gui::LiveKeyboard</name>
    <message>
        <source>Klaveret på tastaturet…</source>
        <translation>The piano on the keyboard…</translation>
    </message>
    <message>
        <source>Lydudgang</source>
        <translation>Sound output</translation>
    </message>
    <message>
        <source>Automatisk (JACK når en JACK-server kører)</source>
        <translation>Automatic (JACK when a JACK server runs)</translation>
    </message>
    <message>
        <source>JACK</source>
        <translation>JACK</translation>
    </message>
    <message>
        <source>Lydkortet gennem SDL</source>
        <translation>The sound card through SDL</translation>
    </message>
    <message>
        <source>En JACK-server kører</source>
        <translation>A JACK server is running</translation>
    </message>
    <message>
        <source>Ingen JACK-server kører</source>
        <translation>No JACK server is running</translation>
    </message>
    <message>
        <source>Spiller nu gennem %1</source>
        <translation>Playing through %1 now</translation>
    </message>
    <message>
        <source>Spil med tastaturet</source>
        <translation>Play from the computer keyboard</translation>
    </message>
    <message>
        <source>Tasterne fra Z og fra Q spiller som et klaver; Page Down og Page Up flytter en oktav</source>
        <translation>The rows of keys from Z and from Q play like a piano; Page Down and Page Up shift them an octave</translation>
    </message>
    <message>
        <source>MIDI-indgang</source>
        <translation>MIDI input</translation>
    </message>
    <message>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Ingen MIDI-keyboard fundet</source>
        <translation>No MIDI keyboard found</translation>
    </message>
    <message>
        <source>Ingen MIDI-forbindelse (hverken ALSA eller JACK)</source>
        <translation>No MIDI connection (neither ALSA nor JACK)</translation>
    </message>
</context>
<context>
    <name>app::UndoMenu</name>
    <message>
        <source>&amp;Rediger</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Fortryd</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Gentag</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>gui::NoSoundNote</name>
    <message>
        <source>Der blev ikke fundet nogen lydenhed, så programmet kører uden lyd.</source>
        <translation>No sound device was found, so the program runs without sound.</translation>
    </message>
</context>
<context>
    <name>gui::StopSound</name>
    <message>
        <source>Stop lyden</source>
        <translation>Stop the sound</translation>
    </message>
</context>
<context>
    <name>harmoval::EarTraining</name>
    <message>
        <source>I forhold til %1: den samme</source>
        <translation>Compared with %1: the same</translation>
    </message>
    <message>
        <source>I forhold til %1: %2 cent større</source>
        <translation>Compared with %1: %2 cents wider</translation>
    </message>
    <message>
        <source>I forhold til %1: %2 cent mindre</source>
        <translation>Compared with %1: %2 cents narrower</translation>
    </message>
    <message>
        <source>&amp;Lyttetest…</source>
        <translation>&amp;Listening test…</translation>
    </message>
    <message>
        <source>&amp;Hold akkorden</source>
        <translation>&amp;Hold the chord</translation>
    </message>
    <message>
        <source>&amp;Sammenlign med</source>
        <translation>&amp;Compare with</translation>
    </message>
    <message>
        <source>&amp;Præcise frekvenser i lektionerne</source>
        <translation>&amp;Exact frequencies in the lessons</translation>
    </message>
    <message>
        <source>Akkorden holdes: %1</source>
        <translation>Holding the chord: %1</translation>
    </message>
    <message>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Pythagoræisk</source>
        <translation>Pythagorean</translation>
    </message>
    <message>
        <source>Ren</source>
        <translation>Just</translation>
    </message>
    <message>
        <source>Prætoriansk</source>
        <translation>Praetorius</translation>
    </message>
    <message>
        <source>Ligesvævende</source>
        <translation>Equal</translation>
    </message>
</context>
<context>
    <name>harmoval::TimbreChoice</name>
    <message>
        <source>linje %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>«%1» kan ikke bruges som klang, for det er ikke en Sonavik-fil, der kan læses: %2%3.</source>
        <translation>«%1» cannot be used as a timbre, as it is not a Sonavik file that can be read: %2%3.</translation>
    </message>
    <message>
        <source>«%1» kan ikke bruges som klang: alle dens deltoner står på 0, så den er stum.</source>
        <translation>«%1» cannot be used as a timbre: all its partials stand at 0, so it is silent.</translation>
    </message>
    <message>
        <source>Sonavik-klang</source>
        <translation>Sonavik timbre</translation>
    </message>
    <message>
        <source>&amp;Klang</source>
        <translation>&amp;Timbre</translation>
    </message>
    <message>
        <source>&amp;Indbygget akkordklang</source>
        <translation>&amp;Built-in chord timbre</translation>
    </message>
    <message>
        <source>&amp;Åbn Sonavik-instrument…</source>
        <translation>&amp;Open Sonavik instrument…</translation>
    </message>
    <message>
        <source>Åbn Sonavik-instrument</source>
        <translation>Open Sonavik instrument</translation>
    </message>
    <message>
        <source>Sonavik-filer (*.sonavik)</source>
        <translation>Sonavik files (*.sonavik)</translation>
    </message>
    <message>
        <source>&amp;Spil lektionerne med denne klang</source>
        <translation>&amp;Play the lessons in this timbre</translation>
    </message>
    <message>
        <source>Sonavik: %1</source>
        <translation>Sonavik: %1</translation>
    </message>
</context>
<context>
    <name>harmoval::RoughnessLayer</name>
    <message>
        <source>Ruhed:</source>
        <translation>Roughness:</translation>
    </message>
    <message>
        <source>glat</source>
        <translation>smooth</translation>
    </message>
    <message>
        <source>ru</source>
        <translation>rough</translation>
    </message>
    <message>
        <source>Ruhed af terts og kvint</source>
        <translation>Roughness of third and fifth</translation>
    </message>
    <message>
        <source>treklangen %1–%2–%3: %4</source>
        <translation>triad %1–%2–%3: %4</translation>
    </message>
    <message>
        <source>Tertsen %1–%2</source>
        <translation>The third %1–%2</translation>
    </message>
    <message>
        <source>Kvinten %1–%2</source>
        <translation>The fifth %1–%2</translation>
    </message>
    <message>
        <source>Ruhed med denne klang: %1</source>
        <translation>Roughness in this timbre: %1</translation>
    </message>
    <message>
        <source>%1. deltone af %2 og %3. af %4: %5 svævninger i sekundet</source>
        <translation>Partial %1 of %2 and %3 of %4: %5 beats a second</translation>
    </message>
    <message>
        <source>og %1 par mere, der svæver svagere</source>
        <translation>and %1 more pairs beating more weakly</translation>
    </message>
    <message>
        <source>Ingen af deltonerne svæver hørbart</source>
        <translation>None of the partials beats audibly</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ruhed i den valgte klang, fra 0 (glat) op: %1; %2.</source>
        <translation>Roughness in the chosen timbre, from 0 (smooth) up: %1; %2.</translation>
    </message>
    <message>
        <source>Vis &amp;ruhed</source>
        <translation>Show &amp;roughness</translation>
    </message>
    <message>
        <source>Ruhed: glat til ru</source>
        <translation>Roughness: smooth to rough</translation>
    </message>
</context>
<context>
    <name>harmoval::Lattice</name>
    <message>
        <source>Dette er tonen c. Den ligger fast!</source>
        <translation>This is the note C. It cannot be moved!</translation>
    </message>
</context>
<context>
    <name>harmoval::ListeningTestWindow</name>
    <message>
        <source>Runder:</source>
        <translation>Rounds:</translation>
    </message>
    <message>
        <source>Antal runder</source>
        <translation>Number of rounds</translation>
    </message>
    <message>
        <source>Find din grænse i cent</source>
        <translation>Find your limit in cents</translation>
    </message>
    <message>
        <source>Runderne er slut. Vælg et antal runder for at begynde forfra.</source>
        <translation>The rounds are over. Choose a number of rounds to start again.</translation>
    </message>
    <message>
        <source>B var %1 cent fra ren.</source>
        <translation>B was %1 cents from pure.</translation>
    </message>
    <message>
        <source>Runderne var for få til at finde din grænse.</source>
        <translation>The rounds were too few to find your limit.</translation>
    </message>
    <message>
        <source>Din grænse: %1 cent. Så lidt hører du forskel på ren og uren.</source>
        <translation>Your limit: %1 cents. You hear pure from impure down to that.</translation>
    </message>
    <message>
        <source>Næste runde: %1 cent. Testen gør forskellen mindre, når du svarer rigtigt, og større, når du svarer forkert.</source>
        <translation>Next round: %1 cents. The test makes the difference smaller when you answer right, and larger when you answer wrong.</translation>
    </message>
    <message>
        <source>Næste runde: %1 cent. Din grænse indtil nu: %2 cent.</source>
        <translation>Next round: %1 cents. Your limit so far: %2 cents.</translation>
    </message>
    <message>
        <source>Et gæt får mindst %1 rigtige af %2 i højst 1 af 20 forsøg.</source>
        <translation>A guess gets at least %1 right of %2 in at most 1 try in 20.</translation>
    </message>
    <message>
        <source>Bestået! </source>
        <translation>Passed! </translation>
    </message>
    <message>
        <source>Ikke bestået. </source>
        <translation>Not passed. </translation>
    </message>
    <message>
        <source>treklangens terts og kvint</source>
        <translation>the triad&apos;s third and fifth</translation>
    </message>
    <message>
        <source>tertsen</source>
        <translation>the third</translation>
    </message>
    <message>
        <source>kvinten</source>
        <translation>the fifth</translation>
    </message>
    <message>
        <source>Lyttetest</source>
        <translation>Listening test</translation>
    </message>
    <message>
        <source>Hvad vil du høre?</source>
        <translation>What do you want to hear?</translation>
    </message>
    <message>
        <source>Durtreklangen</source>
        <translation>The major triad</translation>
    </message>
    <message>
        <source>Tertsen</source>
        <translation>The third</translation>
    </message>
    <message>
        <source>Kvinten</source>
        <translation>The fifth</translation>
    </message>
    <message>
        <source>A er akkorden med rene intervaller, B er den samme i den aktuelle stemning. Er X lig med A eller med B?</source>
        <translation>A is the chord with pure intervals, B is the same chord in the current tuning. Is X the same as A or as B?</translation>
    </message>
    <message>
        <source>Ny runde</source>
        <translation>New round</translation>
    </message>
    <message>
        <source>Hør igen</source>
        <translation>Hear again</translation>
    </message>
    <message>
        <source>X er A</source>
        <translation>X is A</translation>
    </message>
    <message>
        <source>X er B</source>
        <translation>X is B</translation>
    </message>
    <message>
        <source>I denne stemning er %1 i %2 ren, så A og B lyder ens. Vælg en anden stemning, toneart eller prøve.</source>
        <translation>In this tuning %1 in %2 is pure, so A and B sound the same. Choose another tuning, key or test.</translation>
    </message>
    <message>
        <source>Tryk på &quot;Ny runde&quot; for at høre A, B og X.</source>
        <translation>Press &quot;New round&quot; to hear A, B and X.</translation>
    </message>
    <message>
        <source>Du hører A …</source>
        <translation>You hear A …</translation>
    </message>
    <message>
        <source>Du hører B …</source>
        <translation>You hear B …</translation>
    </message>
    <message>
        <source>Du hører X …</source>
        <translation>You hear X …</translation>
    </message>
    <message>
        <source>Var X lig med A eller med B?</source>
        <translation>Was X the same as A or as B?</translation>
    </message>
    <message>
        <source>Rigtigt! </source>
        <translation>Right! </translation>
    </message>
    <message>
        <source>Forkert. </source>
        <translation>Wrong. </translation>
    </message>
    <message>
        <source>X var A, den rene.</source>
        <translation>X was A, the pure one.</translation>
    </message>
    <message>
        <source>X var B, den tempererede.</source>
        <translation>X was B, the tempered one.</translation>
    </message>
    <message>
        <source>Efter 10 runder kan du se, om det kan være gæt.</source>
        <translation>After 10 rounds you can see whether it could just be guessing.</translation>
    </message>
</context>
<context>
    <name>harmoval::LivePlay</name>
    <message>
        <source>tertsen %1–%2: %3</source>
        <translation>the third %1–%2: %3</translation>
    </message>
    <message>
        <source>kvinten %1–%2: %3</source>
        <translation>the fifth %1–%2: %3</translation>
    </message>
    <message>
        <source>Svævninger i sekundet, %1</source>
        <translation>Beats per second, %1</translation>
    </message>
</context>
<context>
    <name>harmoval::Readout</name>
    <message>
        <source>Vis grundtonens FREKVENS</source>
        <translation>Show the root&apos;s FREQUENCY</translation>
    </message>
    <message>
        <source>Vis grundtonens CENT-værdi</source>
        <translation>Show the root&apos;s CENT value</translation>
    </message>
    <message>
        <source>Vis afvigelsen fra den RENE terts i cent</source>
        <translation>Show the deviation from the PURE third</translation>
    </message>
    <message>
        <source>Vis afvigelsen fra den RENE kvint i cent</source>
        <translation>Show the deviation from the PURE fifth</translation>
    </message>
    <message>
        <source>%1 cent større end ren</source>
        <translation>%1 cents wider than pure</translation>
    </message>
    <message>
        <source>%1 cent mindre end ren</source>
        <translation>%1 cents narrower than pure</translation>
    </message>
    <message>
        <source>ren</source>
        <translation>pure</translation>
    </message>
    <message>
        <source>grundtonerækken</source>
        <translation>row of roots</translation>
    </message>
    <message>
        <source>tertsrækken</source>
        <translation>row of thirds</translation>
    </message>
    <message>
        <source>kvintrækken</source>
        <translation>row of fifths</translation>
    </message>
    <message>
        <source>%1, %2, oktaven over</source>
        <translation>%1, %2, an octave up</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: ligger fast</source>
        <translation>%1: fixed</translation>
    </message>
    <message>
        <source>%1: %2 cent</source>
        <translation>%1: %2 cents</translation>
    </message>
    <message>
        <source>Tertsen %1–%2</source>
        <translation>The third %1–%2</translation>
    </message>
    <message>
        <source>Kvinten %1–%2</source>
        <translation>The fifth %1–%2</translation>
    </message>
    <message>
        <source>%1: %2, %3 svævninger i sekundet</source>
        <translation>%1: %2, %3 beats per second</translation>
    </message>
</context>
<context>
    <name>harmoval::TForm1</name>
    <message>
        <source>flytning af %1</source>
        <translation>moving %1</translation>
    </message>
    <message>
        <source>toneart %1</source>
        <translation>key %1</translation>
    </message>
    <message>
        <source>import af %1</source>
        <translation>import of %1</translation>
    </message>
    <message>
        <source>vis i KVINT-opstilling</source>
        <translation>show in FIFTHS order</translation>
    </message>
    <message>
        <source>vis i KROMATISK opstilling</source>
        <translation>show in CHROMATIC order</translation>
    </message>
    <message>
        <source>Harmoval: Lyt til dur-treklange i forskellige stemninger!</source>
        <translation>Harmoval: Listen to major triads in different tunings!</translation>
    </message>
    <message>
        <source>Musik i skolen</source>
        <translation>Music at school</translation>
    </message>
    <message>
        <source>Den rene kvint</source>
        <translation>The pure fifth</translation>
    </message>
    <message>
        <source>Den rene terts</source>
        <translation>The pure third</translation>
    </message>
    <message>
        <source>Grundtonen</source>
        <translation>The root</translation>
    </message>
    <message>
        <source>Klik på en tone og brug så piletasterne, hvis du vil flytte den.</source>
        <translation>Click a note, then use the arrow keys if you want to move it.</translation>
    </message>
    <message>
        <source>Vælg TONEART / GRUNDTONE</source>
        <translation>Choose the KEY / ROOT</translation>
    </message>
    <message>
        <source>Her kan du få vist frekvenser, centværdier eller afvigelse fra den rene kvint og den rene terts.</source>
        <translation>Here you can see frequencies, cent values or the deviation from the pure fifth and the pure third.</translation>
    </message>
    <message>
        <source>Vælg </source>
        <translation>Choose a</translation>
    </message>
    <message>
        <source>STEMNING</source>
        <translation>TUNING</translation>
    </message>
    <message>
        <source>Pythagoræisk</source>
        <translation>Pythagorean</translation>
    </message>
    <message>
        <source>Ren</source>
        <translation>Just</translation>
    </message>
    <message>
        <source>Prætoriansk</source>
        <translation>Praetorius</translation>
    </message>
    <message>
        <source>&quot;Wohltemperierte&quot;</source>
        <translation>&quot;Wohltemperierte&quot;</translation>
    </message>
    <message>
        <source>Werckmeister-III</source>
        <translation>Werckmeister-III</translation>
    </message>
    <message>
        <source>Werckmeister-V</source>
        <translation>Werckmeister-V</translation>
    </message>
    <message>
        <source>Ligesvævende</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Vælg TREKLANG eller SANG</source>
        <translation>Choose a TRIAD or a SONG</translation>
    </message>
    <message>
        <source>Hør en REN tre-</source>
        <translation>Hear a PURE triad</translation>
    </message>
    <message>
        <source>klang og treklangen</source>
        <translation>and the triad</translation>
    </message>
    <message>
        <source>i DEN AKTUELLE</source>
        <translation>in THE CURRENT</translation>
    </message>
    <message>
        <source>Hør en lille </source>
        <translation>Hear a short</translation>
    </message>
    <message>
        <source>4-stemmig sats</source>
        <translation>4-part setting</translation>
    </message>
    <message>
        <source>i den valgte</source>
        <translation>in the chosen</translation>
    </message>
    <message>
        <source> toneart.</source>
        <translation>key.</translation>
    </message>
    <message>
        <source>.. og med </source>
        <translation>… and with</translation>
    </message>
    <message>
        <source>mere kromatik</source>
        <translation>more chromaticism</translation>
    </message>
    <message>
        <source>Hør en ren treklang og treklangen i den aktuelle stemning</source>
        <translation>Hear a pure triad and the triad in the current tuning</translation>
    </message>
    <message>
        <source>Hør en lille firstemmig sats i den valgte toneart</source>
        <translation>Hear a short four-part setting in the chosen key</translation>
    </message>
    <message>
        <source>Hør en firstemmig sats med mere kromatik i den valgte toneart</source>
        <translation>Hear a four-part setting with more chromaticism in the chosen key</translation>
    </message>
    <message>
        <source>Du kan få vist akkorderne i </source>
        <translation>You can see the chords in </translation>
    </message>
    <message>
        <source>kromatisk opstillin.</source>
        <translation>chromatic order.</translation>
    </message>
    <message>
        <source>Det er lettest at se systemet i kvint-opstilling!</source>
        <translation>The system is easiest to see in fifths order!</translation>
    </message>
    <message>
        <source>Brug piletasterne &quot;pil-op&quot; og &quot;pil-ned&quot; til at flytte tonen.</source>
        <translation>Use the Up and Down arrow keys to move the note.</translation>
    </message>
    <message>
        <source>Toneart %1, oktaven over</source>
        <translation>Key %1, octave above</translation>
    </message>
    <message>
        <source>Toneart %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>%1: %2 cent under ligesvævende</source>
        <translation>%1: %2 cents below equal temperament</translation>
    </message>
    <message>
        <source>%1: %2 cent over ligesvævende</source>
        <translation>%1: %2 cents above equal temperament</translation>
    </message>
    <message>
        <source>%1: ligesvævende</source>
        <translation>%1: equal temperament</translation>
    </message>
    <message>
        <source>Den hvide er tonen C, og det er den vi stemmer ud fra. Det er den eneste tone du IKKE kan flytte.</source>
        <translation>The white one is the note C, the note we tune from. It is the only note you can NOT move.</translation>
    </message>
    <message>
        <source>Bb</source>
        <translation>B♭</translation>
    </message>
    <message>
        <source>H</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C#</source>
        <translation>C♯</translation>
    </message>
    <message>
        <source>Eb</source>
        <translation>E♭</translation>
    </message>
    <message>
        <source>F#</source>
        <translation>F♯</translation>
    </message>
    <message>
        <source>G#</source>
        <translation>G♯</translation>
    </message>
</context>
<context>
    <name>harmoval::TuningFile</name>
    <message>
        <source>Scala-skalaer (*.scl);;MIDI-stemninger, MIDI Tuning Standard (*.syx);;AnaMark-stemninger (*.tun)</source>
        <translation>Scala scales (*.scl);;MIDI tunings, MIDI Tuning Standard (*.syx);;AnaMark tunings (*.tun)</translation>
    </message>
    <message>
        <source>Harmoval viser og lader dig høre forskellen på historiske stemninger og en stemning, du selv laver. Spil selv i stemningen med computerens tastatur eller et MIDI-keyboard (Lyt → Spil med tastaturet), og se tertsernes og kvinternes svævninger.</source>
        <translation>Harmoval shows you, and lets you hear, the difference between historical tunings and a tuning you make yourself. Play in the tuning yourself on the computer keyboard or a MIDI keyboard (Listen → Play with the keyboard) and see the thirds' and fifths' beats.</translation>
    </message>
    <message>
        <source>&amp;Importér stemning…</source>
        <translation>&amp;Import tuning…</translation>
    </message>
    <message>
        <source>&amp;Eksportér stemning…</source>
        <translation>&amp;Export tuning…</translation>
    </message>
    <message>
        <source>Gem &amp;lyd som WAV…</source>
        <translation>Save &amp;sound as WAV…</translation>
    </message>
    <message>
        <source>Eksportér stemning</source>
        <translation>Export tuning</translation>
    </message>
    <message>
        <source>stemning</source>
        <translation>tuning</translation>
    </message>
    <message>
        <source>Importér stemning</source>
        <translation>Import tuning</translation>
    </message>
    <message>
        <source>linje %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>«%1» kan ikke bruges som stemning: %2%3. Stemningen er uændret.</source>
        <translation>“%1” cannot be used as a tuning: %2%3. The tuning is unchanged.</translation>
    </message>
    <message>
        <source>Der er ikke spillet nogen lyd endnu. Spil en treklang eller en koral først.</source>
        <translation>No sound has been played yet. Play a triad or a chorale first.</translation>
    </message>
    <message>
        <source>Gem lyd som WAV</source>
        <translation>Save sound as WAV</translation>
    </message>
    <message>
        <source>lyd</source>
        <translation>sound</translation>
    </message>
    <message>
        <source>WAV-lyd (*.wav)</source>
        <translation>WAV sound (*.wav)</translation>
    </message>
    <message>
        <source>Sidste egne stemning</source>
        <translation>Your last own tuning</translation>
    </message>
    <message>
        <source>Scala-skalaer (*.scl *.kbm)</source>
        <translation>Scala scales (*.scl *.kbm)</translation>
    </message>
    <message>
        <source>«%1» er en tastaturafbildning og holder ingen stemning, og skalaen «%2», som hører til den, findes ikke. Stemningen er uændret.</source>
        <translation>“%1” is a keyboard mapping and holds no tuning, and the scale “%2” that belongs to it does not exist. The tuning is unchanged.</translation>
    </message>
</context>
<context>
    <name>harmoval::core</name>
    <message>
        <source>Du hører en %1-durtreklang, med REN terts og REN kvint</source>
        <translation>You hear a %1 major triad, with a PURE third and a PURE fifth</translation>
    </message>
    <message>
        <source>Du hører nu en %1-durtreklang stemt i %2</source>
        <translation>Now you hear a %1 major triad tuned in %2</translation>
    </message>
    <message>
        <source>Koral: En 4-stemmig sats i %1-dur uden kromatik</source>
        <translation>Chorale: a 4-part setting in %1 major without chromaticism</translation>
    </message>
    <message>
        <source>&quot;Jazz-koral&quot;: En 4-stemmig sats i %1-dur med kromatik</source>
        <translation>&quot;Jazz chorale&quot;: a 4-part setting in %1 major with chromaticism</translation>
    </message>
    <message>
        <source>Pythagoræisk stemning</source>
        <translation>Pythagorean tuning</translation>
    </message>
    <message>
        <source>Ren stemning</source>
        <translation>Just intonation</translation>
    </message>
    <message>
        <source>Prætoriansk stemning</source>
        <translation>Praetorius tuning</translation>
    </message>
    <message>
        <source>&quot;Wohltemperierte&quot; </source>
        <translation>&quot;Wohltemperierte&quot; </translation>
    </message>
    <message>
        <source>Werckmeister-III</source>
        <translation>Werckmeister-III</translation>
    </message>
    <message>
        <source>Werckmeister-V</source>
        <translation>Werckmeister-V</translation>
    </message>
    <message>
        <source>Ligesvævende stemning</source>
        <translation>Equal temperament</translation>
    </message>
    <message>
        <source>Din Egen Stemning!</source>
        <translation>Your Own Tuning!</translation>
    </message>
    <message>
        <source>Du skal markere hvilken grundtone, der skal anvendes under noderne</source>
        <translation>Choose the root to play in, below the notes</translation>
    </message>
    <message>
        <source>%1 rigtige af %2</source>
        <translation>%1 of %2 right</translation>
    </message>
    <message>
        <source>Så mange rigtige sker kun ved gæt i 1 af %1 forsøg. Det er næppe gæt: du hører forskellen.</source>
        <translation>Guessing gets this many right only once in %1 tries. It is hardly a guess: you hear the difference.</translation>
    </message>
    <message>
        <source>Så mange rigtige sker kun ved gæt i 1 af %1 forsøg. Det kan godt være gæt.</source>
        <translation>Guessing gets this many right only once in %1 tries. It may well be a guess.</translation>
    </message>
    <message>
        <source>Så mange rigtige sker ved gæt i %1 af 100 forsøg. Det er næppe gæt: du hører forskellen.</source>
        <translation>Guessing gets this many right in %1 of 100 tries. It is hardly a guess: you hear the difference.</translation>
    </message>
    <message>
        <source>Så mange rigtige sker ved gæt i %1 af 100 forsøg. Det kan godt være gæt.</source>
        <translation>Guessing gets this many right in %1 of 100 tries. It may well be a guess.</translation>
    </message>
    <message>
        <source>linjen er tom, men der skulle stå en tone</source>
        <translation>the line is empty, but a note should be there</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et tal i cent</source>
        <translation>&quot;%1&quot; is not a number in cents</translation>
    </message>
    <message>
        <source>et forhold kan ikke være negativt</source>
        <translation>a ratio cannot be negative</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et forhold n/d</source>
        <translation>&quot;%1&quot; is not a ratio n/d</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er hverken cent (med decimalpunktum) eller et forhold n/d</source>
        <translation>&quot;%1&quot; is neither cents (with a decimal point) nor a ratio n/d</translation>
    </message>
    <message>
        <source>forholdet %1 er ikke et positivt tal</source>
        <translation>the ratio %1 is not a positive number</translation>
    </message>
    <message>
        <source>filen er større end %1 kB og er ikke en skala med 12 toner</source>
        <translation>the file is larger than %1 kB and is not a scale of 12 notes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; har decimalkomma; brug decimalpunktum</source>
        <translation>&quot;%1&quot; has a decimal comma; use a decimal point</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et antal toner</source>
        <translation>&quot;%1&quot; is not a number of notes</translation>
    </message>
    <message>
        <source>skalaen har %1 toner; der kan højst være 1000</source>
        <translation>the scale has %1 notes; there can be at most 1000</translation>
    </message>
    <message>
        <source>filen har hverken beskrivelse eller toner</source>
        <translation>the file has neither a description nor notes</translation>
    </message>
    <message>
        <source>filen slutter før antallet af toner</source>
        <translation>the file ends before the number of notes</translation>
    </message>
    <message>
        <source>filen slutter efter %1 af %2 toner</source>
        <translation>the file ends after %1 of %2 notes</translation>
    </message>
    <message>
        <source>skalaen har %1 toner pr. periode; Harmoval kan kun bruge 12</source>
        <translation>the scale has %1 notes per period; Harmoval can only use 12</translation>
    </message>
    <message>
        <source>perioden er ikke en oktav (2/1 eller 1200.0 cent)</source>
        <translation>the period is not an octave (2/1 or 1200.0 cents)</translation>
    </message>
    <message>
        <source>tone %1 ligger mere end %2 cent fra den ligesvævende stemning</source>
        <translation>note %1 lies more than %2 cents from equal temperament</translation>
    </message>
</context>
<context>
    <name>app::PictureDialog</name>
    <message>
        <source>Eksportér billede</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Udskriv</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Billede:</source>
        <translation>&amp;Picture:</translation>
    </message>
    <message>
        <source>PNG – punktbillede</source>
        <translation>PNG – bitmap image</translation>
    </message>
    <message>
        <source>SVG – vektortegning med tekst</source>
        <translation>SVG – vector drawing with text</translation>
    </message>
    <message>
        <source>PDF – en side til udskrift</source>
        <translation>PDF – one page to print</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>1× – som på skærmen</source>
        <translation>1× – as on the screen</translation>
    </message>
    <message>
        <source>2× – dobbelt så skarpt</source>
        <translation>2× – twice as sharp</translation>
    </message>
    <message>
        <source>Valgt bredde</source>
        <translation>Chosen width</translation>
    </message>
    <message>
        <source>&amp;Størrelse:</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source> punkter</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>B&amp;redde:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Eksportér…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>&amp;Udskriv…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Annullér</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>app::PictureMenu</name>
    <message>
        <source>Udskriv</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Eksportér &amp;billede…</source>
        <translation>Export &amp;picture…</translation>
    </message>
    <message>
        <source>&amp;Udskriv…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>SVG-tegninger (*.svg)</source>
        <translation>SVG drawings (*.svg)</translation>
    </message>
    <message>
        <source>PDF-dokumenter (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>PNG-billeder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Eksportér billede</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Billedet findes ikke længere i vinduet.</source>
        <translation>The picture is no longer in the window.</translation>
    </message>
    <message>
        <source>«%1» kunne ikke laves: der er ikke hukommelse nok til billedet.</source>
        <translation>“%1” could not be made: there is not enough memory for the picture.</translation>
    </message>
    <message>
        <source>Udskriften kunne ikke sendes til printeren.</source>
        <translation>The printout could not be sent to the printer.</translation>
    </message>
</context>
<context>
    <name>harmoval::WindowPictures</name>
    <message>
        <source>grundtonens frekvens i Hz</source>
        <translation>the root&apos;s frequency in Hz</translation>
    </message>
    <message>
        <source>grundtonens afstand fra C i cent</source>
        <translation>the root&apos;s distance from C in cents</translation>
    </message>
    <message>
        <source>tertsens afvigelse fra den rene terts i cent</source>
        <translation>the third&apos;s deviation from the pure third in cents</translation>
    </message>
    <message>
        <source>kvintens afvigelse fra den rene kvint i cent</source>
        <translation>the fifth&apos;s deviation from the pure fifth in cents</translation>
    </message>
    <message>
        <source> – aflæsning: %1</source>
        <translation> – readout: %1</translation>
    </message>
    <message>
        <source> – sammenlignet med %1</source>
        <translation> – compared with %1</translation>
    </message>
    <message>
        <source>Hele vinduet</source>
        <translation>The whole window</translation>
    </message>
    <message>
        <source>harmoval-vinduet</source>
        <translation>harmoval-window</translation>
    </message>
    <message>
        <source>Harmovals vindue: gitteret af de tolv tonetrin med grundtoner, store tertser og kvinter, aflæsningen under det og knapperne til stemningerne og lytteøvelserne.</source>
        <translation>Harmoval&apos;s window: the lattice of the twelve pitch classes with roots, major thirds and fifths, the readout beneath it and the buttons of the temperaments and the listening lessons.</translation>
    </message>
    <message>
        <source>Gitteret med aflæsningen</source>
        <translation>The lattice with its readout</translation>
    </message>
    <message>
        <source>harmoval-gitteret</source>
        <translation>harmoval-lattice</translation>
    </message>
    <message>
        <source>Gitteret af de tolv tonetrin: nederst grundtonerne, over dem den store terts og kvinten over hver grundtone. Jo længere en terts- eller kvintknude står fra den stiplede linje, des mere afviger intervallet fra det rene. Under gitteret aflæsningen af %1.</source>
        <translation>The lattice of the twelve pitch classes: the roots at the bottom, above them the major third and the fifth above each root. The further a third or fifth node stands from the dotted line, the more the interval deviates from pure. Beneath the lattice the readout of %1.</translation>
    </message>
</context>
<context>
    <name>app::Guide</name>
    <message>
        <source>&amp;Vejledning</source>
        <translation>&amp;Guide</translation>
    </message>
    <message>
        <source>&amp;Hvad er det?</source>
        <translation>&amp;What&apos;s this?</translation>
    </message>
    <message>
        <source>Vejledning</source>
        <translation>Guide</translation>
    </message>
</context>
<context>
    <name>harmoval::Guide</name>
    <message>
        <source>Gitteret af grundtoner, rene tertser og rene kvinter: jo længere en prik ligger fra sin stiplede linje, jo længere er intervallet fra det rene. Klik på en tone for at stemme den.</source>
        <translation>The lattice of roots, pure thirds and pure fifths: the further a dot lies from its dotted line, the further the interval is from pure. Click a note to tune it.</translation>
    </message>
    <message>
        <source>Stemmer alle tolv toner på én gang efter en historisk stemning.</source>
        <translation>Tunes all twelve notes at once to a historical tuning.</translation>
    </message>
    <message>
        <source>Flytter den valgte tone: piletasterne 1/20 cent, Ctrl+pil en hel cent.</source>
        <translation>Moves the chosen note: the arrow keys by 1/20 cent, Ctrl+arrow by a whole cent.</translation>
    </message>
    <message>
        <source>Vælger, hvad tallene under gitteret viser: frekvens, cent eller afvigelsen fra den rene terts eller kvint.</source>
        <translation>Chooses what the figures under the lattice show: frequency, cents, or how far the third or fifth is from pure.</translation>
    </message>
    <message>
        <source>Vælger den grundtone, lektionerne spiller i.</source>
        <translation>Chooses the root the lessons play in.</translation>
    </message>
    <message>
        <source>Spiller en ren og en tempereret treklang eller en lille koral i den valgte toneart og stemning. Esc stopper lyden.</source>
        <translation>Plays a pure and a tempered triad, or a short chorale, in the chosen key and tuning. Esc stops the sound.</translation>
    </message>
    <message>
        <source>Skifter mellem kvint-opstilling og kromatisk opstilling af gitteret.</source>
        <translation>Switches the lattice between circle-of-fifths and chromatic order.</translation>
    </message>
    <message>
        <source>Lyttetesten: hør A, B og X, og svar, om X var den rene eller den tempererede akkord.</source>
        <translation>The listening test: hear A, B and X, and answer whether X was the pure or the tempered chord.</translation>
    </message>
</context>
<context>
    <name>harmoval::pictures</name>
    <message>
        <source>Koral</source>
        <translation>Chorale</translation>
    </message>
    <message>
        <source>Jazz-koral</source>
        <translation>Jazz chorale</translation>
    </message>
</context>
<context>
    <name>app::ProjectorView</name>
    <message>
        <source>&amp;Stor visning</source>
        <translation>&amp;Large view</translation>
    </message>
    <message>
        <source>Høj &amp;kontrast</source>
        <translation>High &amp;contrast</translation>
    </message>
</context>
<context>
    <name>harmoval::MidiOutputMenu</name>
    <message>
        <source>MIDI-udgang</source>
        <translation>MIDI output</translation>
    </message>
    <message>
        <source>Et digitalklaver eller en synthesizer spiller med i den stemning, der vises</source>
        <translation>A digital piano or a synthesizer plays along in the tuning shown</translation>
    </message>
    <message>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1 (ikke tilsluttet)</source>
        <translation>%1 (not connected)</translation>
    </message>
    <message>
        <source>Ingen MIDI-udgang fundet</source>
        <translation>No MIDI output found</translation>
    </message>
    <message>
        <source>Ingen MIDI-forbindelse (hverken ALSA eller JACK)</source>
        <translation>No MIDI connection (neither ALSA nor JACK)</translation>
    </message>
    <message>
        <source>Stemning som enkelttoner (alle 128 taster)</source>
        <translation>Tuning as single notes (all 128 keys)</translation>
    </message>
    <message>
        <source>Hver tast for sig, på 100/16384 cent (0,006 cent) nær</source>
        <translation>Each key on its own, to within 100/16384 cent (0.006 cent)</translation>
    </message>
    <message>
        <source>Stemning som skala/oktav (2 byte)</source>
        <translation>Tuning as scale/octave (2 bytes)</translation>
    </message>
    <message>
        <source>For instrumenter, der kun tager den: hver tone ens i alle oktaver, på 100/8192 cent (0,012 cent) nær</source>
        <translation>For instruments that take only this: each note the same in every octave, to within 100/8192 cent (0.012 cent)</translation>
    </message>
    <message>
        <source>Stemningsprogram %1, enheds-ID %2 …</source>
        <translation>Tuning program %1, device ID %2 …</translation>
    </message>
    <message>
        <source>Spil lektionerne på MIDI-udgangen</source>
        <translation>Play the lessons on the MIDI output</translation>
    </message>
    <message>
        <source>MIDI-udgangen »%1« kunne ikke åbnes. Harmoval prøver igen, når den næste gang findes; vælg »Ingen« for at lade være.</source>
        <translation>The MIDI output “%1” could not be opened. Harmoval tries again when it is next found; choose “None” to stop.</translation>
    </message>
    <message>
        <source>alle (7F)</source>
        <translation>all (7F)</translation>
    </message>
    <message>
        <source>Det stemningsprogram, stemningen gemmes i og kanalerne bruger</source>
        <translation>The tuning program the tuning is stored in and the channels use</translation>
    </message>
    <message>
        <source>Instrumentets enheds-ID (se dets vejledning); »alle« når alle</source>
        <translation>The instrument's device ID (see its manual); “all” reaches every one</translation>
    </message>
    <message>
        <source>Stemningsprogram:</source>
        <translation>Tuning program:</translation>
    </message>
    <message>
        <source>Enheds-ID:</source>
        <translation>Device ID:</translation>
    </message>
    <message>
        <source>MIDI-udgangen »%1« er væk. Den tages i brug igen, når den kommer tilbage.</source>
        <translation>The MIDI output “%1” has gone. It is used again when it comes back.</translation>
    </message>
</context>
<context>
    <name>app::TaskBand</name>
    <message>
        <source>Dit &amp;navn:</source>
        <translation>Your &amp;name:</translation>
    </message>
    <message>
        <source>Dit navn</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>Dit svar</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Skriv dit svar her</source>
        <translation>Write your answer here</translation>
    </message>
    <message>
        <source>Indstil vinduet, og tryk så på «Svar».</source>
        <translation>Set the window, then press «Answer».</translation>
    </message>
    <message>
        <source>&amp;Svar</source>
        <translation>&amp;Answer</translation>
    </message>
    <message>
        <source>&amp;Gem resultat…</source>
        <translation>&amp;Save result…</translation>
    </message>
    <message>
        <source>Skriv dit navn, før du svarer.</source>
        <translation>Write your name before you answer.</translation>
    </message>
    <message>
        <source>Vælg et af svarene, før du trykker på «Svar».</source>
        <translation>Choose one of the answers before you press «Answer».</translation>
    </message>
    <message>
        <source>Et gæt er rigtigt i 1 af %1 tilfælde.</source>
        <translation>A guess is right 1 time in %1.</translation>
    </message>
    <message>
        <source>Valgt: %1</source>
        <translation>Chosen: %1</translation>
    </message>
    <message>
        <source>Rigtigt!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Forkert: det rigtige svar er «%1».</source>
        <translation>Wrong: the right answer is «%1».</translation>
    </message>
    <message>
        <source>Skriv dit svar, før du trykker på «Svar».</source>
        <translation>Write your answer before you press «Answer».</translation>
    </message>
    <message>
        <source>Dit svar er gemt til læreren.</source>
        <translation>Your answer is kept for the teacher.</translation>
    </message>
    <message>
        <source>Opgaveresultater (*.opgave-resultat)</source>
        <translation>Task results (*.opgave-resultat)</translation>
    </message>
    <message>
        <source>resultat</source>
        <translation>result</translation>
    </message>
    <message>
        <source>Gem resultat</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>Gemt som «%1».</source>
        <translation>Saved as «%1».</translation>
    </message>
</context>
<context>
    <name>app::TaskText</name>
    <message>
        <source>filen er større end %1 kB og kan ikke være en opgave eller et resultat</source>
        <translation>the file is larger than %1 kB and cannot be a task or a result</translation>
    </message>
    <message>
        <source>filen er tom</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>filen er ikke en opgave eller et resultat fra Harmoval eller Sonavik</source>
        <translation>the file is not a task or a result from Harmoval or Sonavik</translation>
    </message>
    <message>
        <source>filen er af version %1, og dette program læser kun version %2</source>
        <translation>the file is of version %1, and this program reads version %2 only</translation>
    </message>
    <message>
        <source>linjen er ikke gyldig UTF-8-tekst</source>
        <translation>the line is not valid UTF-8 text</translation>
    </message>
    <message>
        <source>linjen slutter ikke (filen er afkortet)</source>
        <translation>the line does not end (the file is cut short)</translation>
    </message>
    <message>
        <source>linjen har ikke formen felt=værdi</source>
        <translation>the line is not of the form field=value</translation>
    </message>
    <message>
        <source>feltet "%1" kendes ikke her</source>
        <translation>the field "%1" is not known here</translation>
    </message>
    <message>
        <source>feltet "%1" står også i linje %2</source>
        <translation>the field "%1" is also on line %2</translation>
    </message>
    <message>
        <source>feltet "%1" har værdien "%2", som ikke er et tal med decimalpunktum</source>
        <translation>the field "%1" has the value "%2", which is not a number with a decimal point</translation>
    </message>
    <message>
        <source>feltet "%1" har værdien "%2", som ligger uden for det tilladte</source>
        <translation>the field "%1" has the value "%2", which is outside what it allows</translation>
    </message>
    <message>
        <source>feltet "%1" har en ukendt \-kode i teksten</source>
        <translation>the field "%1" has an unknown \ code in its text</translation>
    </message>
    <message>
        <source>feltet "%1" er længere end %2 tegn</source>
        <translation>the field "%1" is longer than %2 characters</translation>
    </message>
    <message>
        <source>feltet "%1" nævner "%2", som ikke kan låses eller skjules her</source>
        <translation>the field "%1" names "%2", which cannot be locked or hidden here</translation>
    </message>
    <message>
        <source>feltet "%1" har bedømmelsen "%2", som ikke findes her</source>
        <translation>the field "%1" has the judging "%2", which does not exist here</translation>
    </message>
    <message>
        <source>feltet "%1" mangler</source>
        <translation>the field "%1" is missing</translation>
    </message>
    <message>
        <source>opgavens udgangspunkt mangler (filen er afkortet)</source>
        <translation>the task's starting state is missing (the file is cut short)</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: linje %2: %3.</source>
        <translation>«%1» cannot be opened: line %2: %3.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: %2.</source>
        <translation>«%1» cannot be opened: %2.</translation>
    </message>
    <message>
        <source>«%1» er en opgave til %2. Åbn den i %2.</source>
        <translation>«%1» is a task for %2. Open it in %2.</translation>
    </message>
    <message>
        <source>Harmoval-opgaver (*.harmoval-opgave)</source>
        <translation>Harmoval tasks (*.harmoval-opgave)</translation>
    </message>
    <message>
        <source>Sonavik-opgaver (*.sonavik-opgave)</source>
        <translation>Sonavik tasks (*.sonavik-opgave)</translation>
    </message>
</context>
<context>
    <name>app::TaskDialog</name>
    <message>
        <source>Gem som opgave</source>
        <translation>Save as task</translation>
    </message>
    <message>
        <source>&amp;Titel:</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>&amp;Spørgsmål:</source>
        <translation>&amp;Question:</translation>
    </message>
    <message>
        <source>Eleven må ikke ændre</source>
        <translation>The pupil may not change</translation>
    </message>
    <message>
        <source>Sådan bedømmes svaret</source>
        <translation>How the answer is judged</translation>
    </message>
    <message>
        <source>Eleven skriver et svar, som læreren læser</source>
        <translation>The pupil writes an answer the teacher reads</translation>
    </message>
    <message>
        <source>Eleven vælger ét af flere svar</source>
        <translation>The pupil chooses one of several answers</translation>
    </message>
    <message>
        <source>Svaret bedømmes ikke; det står i elevens resultat.</source>
        <translation>The answer is not judged; it stands in the pupil's result.</translation>
    </message>
    <message>
        <source>S&amp;var (ét pr. linje, 2 til 7):</source>
        <translation>A&amp;nswers (one a line, 2 to 7):</translation>
    </message>
    <message>
        <source>Det &amp;rigtige svar er nr.:</source>
        <translation>The &amp;right answer is no.:</translation>
    </message>
    <message>
        <source>T&amp;onen:</source>
        <translation>The n&amp;ote:</translation>
    </message>
    <message>
        <source>skal stå &amp;cent over C:</source>
        <translation>is to stand &amp;cents above C:</translation>
    </message>
    <message>
        <source>med en &amp;tolerance i cent på:</source>
        <translation>with a &amp;tolerance in cents of:</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>Hver deltone skal ramme inden for:</source>
        <translation>Each partial is to come within:</translation>
    </message>
    <message>
        <source>Klangen, som den står nu, er målet; eleven begynder med første deltone alene.</source>
        <translation>The tone as it stands now is the target; the pupil starts from the first partial alone.</translation>
    </message>
    <message>
        <source>Giv opgaven en titel.</source>
        <translation>Give the task a title.</translation>
    </message>
    <message>
        <source>Spørgsmålet må højst være %1 tegn.</source>
        <translation>The question may be %1 characters at most.</translation>
    </message>
    <message>
        <source>Skriv mellem 2 og 7 svar, ét pr. linje.</source>
        <translation>Write between 2 and 7 answers, one a line.</translation>
    </message>
    <message>
        <source>Et svar må højst være %1 tegn.</source>
        <translation>An answer may be %1 characters at most.</translation>
    </message>
    <message>
        <source>Det rigtige svar skal være et af de %1 svar.</source>
        <translation>The right answer must be one of the %1 answers.</translation>
    </message>
    <message>
        <source>Skriv tonens mål som et antal cent mellem 0 og 1200, fx 386,314.</source>
        <translation>Write the note's target as cents between 0 and 1200, e.g. 386.314.</translation>
    </message>
    <message>
        <source>Skriv tolerancen som et antal cent mellem 0,001 og 50.</source>
        <translation>Write the tolerance as cents between 0.001 and 50.</translation>
    </message>
</context>
<context>
    <name>app::ResultsWindow</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nej</source>
        <translation>no</translation>
    </message>
    <message>
        <source>ikke bedømt</source>
        <translation>not judged</translation>
    </message>
    <message>
        <source>Elev</source>
        <translation>Pupil</translation>
    </message>
    <message>
        <source>Opgave</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Bestået</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Tidspunkt</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Tid</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Svar</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Højst</source>
        <translation>Out of</translation>
    </message>
    <message>
        <source>Sekunder</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Resultater</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>&amp;Tilføj filer…</source>
        <translation>&amp;Add files…</translation>
    </message>
    <message>
        <source>&amp;Eksportér CSV…</source>
        <translation>&amp;Export CSV…</translation>
    </message>
    <message>
        <source>&amp;Luk</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Åbn resultater</source>
        <translation>Open results</translation>
    </message>
    <message>
        <source>Ingen resultater endnu: tilføj elevernes resultatfiler.</source>
        <translation>No results yet: add the pupils' result files.</translation>
    </message>
    <message>
        <source>%1 resultater, %2 bestået.</source>
        <translation>%1 results, %2 passed.</translation>
    </message>
    <message>
        <source>Eksportér CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>resultater.csv</source>
        <translation>results.csv</translation>
    </message>
    <message>
        <source>CSV-filer (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>harmoval::Tasks</name>
    <message>
        <source>Åbn &amp;opgave…</source>
        <translation>Open &amp;task…</translation>
    </message>
    <message>
        <source>Gem som o&amp;pgave…</source>
        <translation>Save as tas&amp;k…</translation>
    </message>
    <message>
        <source>&amp;Resultater…</source>
        <translation>&amp;Results…</translation>
    </message>
    <message>
        <source>stemningerne</source>
        <translation>the temperaments</translation>
    </message>
    <message>
        <source>tonernes skydere og knuder</source>
        <translation>the notes' sliders and nodes</translation>
    </message>
    <message>
        <source>tonearten</source>
        <translation>the key</translation>
    </message>
    <message>
        <source>opstillingen</source>
        <translation>the arrangement</translation>
    </message>
    <message>
        <source>lektionerne</source>
        <translation>the lessons</translation>
    </message>
    <message>
        <source>skjul stemningens navn</source>
        <translation>hide the temperament's name</translation>
    </message>
    <message>
        <source>skjul aflæsningen</source>
        <translation>hide the readout</translation>
    </message>
    <message>
        <source>Eleven stemmer en tone til et antal cent over C</source>
        <translation>The pupil tunes a note to a number of cents above C</translation>
    </message>
    <message>
        <source>Bb</source>
        <translation>B♭</translation>
    </message>
    <message>
        <source>H</source>
        <translation>B</translation>
    </message>
    <message>
        <source>%1 står %2 cent over C, %3 cent fra målet %4</source>
        <translation>%1 stands %2 cents above C, %3 cents from the target %4</translation>
    </message>
    <message>
        <source> (%1 svævninger pr. sekund med C = 261,6 Hz)</source>
        <translation> (%1 beats per second with C = 261.6 Hz)</translation>
    </message>
    <message>
        <source>Rigtigt!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Ikke inden for %1 cent.</source>
        <translation>Not within %1 cents.</translation>
    </message>
    <message>
        <source>Låst af læreren i denne opgave.</source>
        <translation>Locked by the teacher in this task.</translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: stemningen "%2" kendes ikke af Harmoval.</source>
        <translation>«%1» cannot be opened: Harmoval does not know the temperament "%2".</translation>
    </message>
    <message>
        <source>Åbn opgave</source>
        <translation>Open task</translation>
    </message>
    <message>
        <source>opgave</source>
        <translation>task</translation>
    </message>
    <message>
        <source>Gem som opgave</source>
        <translation>Save as task</translation>
    </message>
</context>
</TS>
