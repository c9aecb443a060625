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
        <source>&amp;Vis</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Lyd</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>&amp;Hjælp</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::LiveRecorder</name>
    <message>
        <source>Optag</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Det, du spiller med tastaturet, bliver til melodien, når du slår Optag fra igen</source>
        <translation>What you play on the keyboard becomes the melody when you turn Record off again</translation>
    </message>
    <message>
        <source>optagelse</source>
        <translation>recording</translation>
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
    <name>sonavik::editor::ConsonanceWindow</name>
    <message>
        <source>Konsonanskurve</source>
        <translation>Consonance curve</translation>
    </message>
    <message>
        <source>%1 cent</source>
        <translation>%1 cents</translation>
    </message>
    <message>
        <source>Ingen kurve: den første tone har ingen frekvens.</source>
        <translation>No curve: the first note has no frequency.</translation>
    </message>
    <message>
        <source>%1 ved %2 cent</source>
        <translation>%1 at %2 cents</translation>
    </message>
    <message>
        <source>Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz: ingen minima inden for oktaven.</source>
        <translation>The tone's roughness against itself from unison to octave at %1 Hz: no minima within the octave.</translation>
    </message>
    <message>
        <source>Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz; minima: %2.</source>
        <translation>The tone's roughness against itself from unison to octave at %1 Hz; minima: %2.</translation>
    </message>
    <message>
        <source>Konsonans</source>
        <translation>Consonance</translation>
    </message>
    <message>
        <source>&amp;Marker:</source>
        <translation>&amp;Mark:</translation>
    </message>
    <message>
        <source>De rene intervaller</source>
        <translation>The pure intervals</translation>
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
        <translation>Werckmeister III</translation>
    </message>
    <message>
        <source>Werckmeister-V</source>
        <translation>Werckmeister V</translation>
    </message>
    <message>
        <source>Ligesvævende</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Tertser og kvinter: %1</source>
        <translation>Thirds and fifths: %1</translation>
    </message>
    <message>
        <source>&lt;span style='color:#c03020'&gt;●&lt;/span&gt; terts &lt;span style='color:#108030'&gt;●&lt;/span&gt; kvint</source>
        <translation>&lt;span style='color:#c03020'&gt;●&lt;/span&gt; third &lt;span style='color:#108030'&gt;●&lt;/span&gt; fifth</translation>
    </message>
    <message>
        <source>Tonens ruhed mod sig selv, fra prim til oktav, ved den første tones %1 Hz</source>
        <translation>The tone's roughness against itself, from unison to octave, at the first note's %1 Hz</translation>
    </message>
    <message>
        <source>Den første tone har ingen frekvens.</source>
        <translation>The first note has no frequency.</translation>
    </message>
    <message>
        <source>Ko&amp;nsonans…</source>
        <translation>Co&amp;nsonance…</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::ConsonanceView</name>
    <message>
        <source>Konsonanskurve</source>
        <translation>Consonance curve</translation>
    </message>
    <message>
        <source>%1 cent</source>
        <translation>%1 cents</translation>
    </message>
    <message>
        <source>Ingen kurve: den første tone har ingen frekvens.</source>
        <translation>No curve: the first note has no frequency.</translation>
    </message>
    <message>
        <source>%1 ved %2 cent</source>
        <translation>%1 at %2 cents</translation>
    </message>
    <message>
        <source>Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz: ingen minima inden for oktaven.</source>
        <translation>The tone's roughness against itself from unison to octave at %1 Hz: no minima within the octave.</translation>
    </message>
    <message>
        <source>Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz; minima: %2.</source>
        <translation>The tone's roughness against itself from unison to octave at %1 Hz; minima: %2.</translation>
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
    <name>sonavik::core</name>
    <message>
        <source>Fold ud!</source>
        <translation>Unfold!</translation>
    </message>
    <message>
        <source>Fold ind!</source>
        <translation>Fold up!</translation>
    </message>
    <message>
        <source>Skift til VIBRATO-Frekvensmodulation</source>
        <translation>Switch to VIBRATO frequency modulation</translation>
    </message>
    <message>
        <source>Skift til OVERTONER-Frekvensmodulation</source>
        <translation>Switch to OVERTONE frequency modulation</translation>
    </message>
    <message>
        <source>VIBRATO-Frekvensmodulation</source>
        <translation>VIBRATO frequency modulation</translation>
    </message>
    <message>
        <source>OVERTONER-Frekvensmodulation</source>
        <translation>OVERTONE frequency modulation</translation>
    </message>
    <message>
        <source>Der er ikke hukommelse nok til at beregne melodien.</source>
        <translation>There is not enough memory to compute the melody.</translation>
    </message>
    <message>
        <source>Data skal være på formen {3,2.12,6.6}. Bemærk at vi starter med en &quot;Tuborg&quot; og at vi bruger komma som adskildelse og punktum til decimaltal.</source>
        <translation>The data must have the form {3,2.12,6.6}. Note that it starts with a curly brace, that commas separate the numbers and that a point marks the decimals.</translation>
    </message>
    <message>
        <source>Der er fejl i din dataindlæsning. Der skal være 20 tal, og du skal bruge komma som adskilder og evt . til decimaltal.</source>
        <translation>There is an error in your data. There must be 20 numbers, separated by commas, with . for decimals.</translation>
    </message>
    <message>
        <source>Trekant</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Savtak</source>
        <translation>Sawtooth</translation>
    </message>
    <message>
        <source>Firkant</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Trompet</source>
        <translation>Trumpet</translation>
    </message>
    <message>
        <source>Klarinet</source>
        <translation>Clarinet</translation>
    </message>
    <message>
        <source>Fløjte</source>
        <translation>Flute</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violin</translation>
    </message>
    <message>
        <source>Klaver</source>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Attack-tiden</source>
        <translation>The attack time</translation>
    </message>
    <message>
        <source>Decay-tiden</source>
        <translation>The decay time</translation>
    </message>
    <message>
        <source>Release-tiden</source>
        <translation>The release time</translation>
    </message>
    <message>
        <source>Sustain-niveauet</source>
        <translation>The sustain level</translation>
    </message>
    <message>
        <source>Toppen over sustain-niveauet</source>
        <translation>The peak above the sustain level</translation>
    </message>
    <message>
        <source>Modulationsfrekvensen</source>
        <translation>The modulation rate</translation>
    </message>
    <message>
        <source>Modulationsdybden</source>
        <translation>The modulation depth</translation>
    </message>
    <message>
        <source>Feltet</source>
        <translation>The field</translation>
    </message>
    <message>
        <source>komma</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>%1 skal være et helt tal: %2 er ikke et gyldigt heltal.</source>
        <translation>%1 must be a whole number: %2 is not a valid whole number.</translation>
    </message>
    <message>
        <source>%1 skal være et tal: %2 er ikke et gyldigt tal. Decimaltal skrives med punktum eller %3, fx 0.5 eller 0%45.</source>
        <translation>%1 must be a number: %2 is not a valid number. Decimals are written with a point or a %3, e.g. 0.5 or 0%45.</translation>
    </message>
    <message>
        <source>%1 skal være et tal: %2 er ikke et gyldigt tal. Decimaltal skrives med punktum, fx 0.5.</source>
        <translation>%1 must be a number: %2 is not a valid number. Decimals are written with a point, e.g. 0.5.</translation>
    </message>
    <message>
        <source>Frekvensen for tone %1</source>
        <translation>The frequency of note %1</translation>
    </message>
    <message>
        <source>Starttiden for tone %1</source>
        <translation>The start time of note %1</translation>
    </message>
    <message>
        <source>Sluttiden for tone %1</source>
        <translation>The end time of note %1</translation>
    </message>
    <message>
        <source>en ukendt \-kode i teksten</source>
        <translation>an unknown \ code in the text</translation>
    </message>
    <message>
        <source>teksten er længere end %1 tegn</source>
        <translation>the text is longer than %1 characters</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et helt tal</source>
        <translation>&quot;%1&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%1 ligger uden for %2 ... %3</source>
        <translation>%1 lies outside %2 ... %3</translation>
    </message>
    <message>
        <source>filen er større end %1 kB og kan ikke være en Sonavik-fil</source>
        <translation>the file is larger than %1 kB and cannot be a Sonavik file</translation>
    </message>
    <message>
        <source>linjen slutter ikke (filen er afkortet)</source>
        <translation>the line does not end (the file is cut short)</translation>
    </message>
    <message>
        <source>linjen er ikke gyldig UTF-8-tekst</source>
        <translation>the line is not valid UTF-8 text</translation>
    </message>
    <message>
        <source>filen begynder ikke med &quot;%1&quot; og er ikke en Sonavik-fil</source>
        <translation>the file does not begin with &quot;%1&quot; and is not a Sonavik file</translation>
    </message>
    <message>
        <source>filen er af version %1, og denne Sonavik læser kun version %2</source>
        <translation>the file is of version %1, and this Sonavik reads only version %2</translation>
    </message>
    <message>
        <source>linjen har ikke formen felt=værdi</source>
        <translation>the line does not have the form field=value</translation>
    </message>
    <message>
        <source>feltet &quot;%1&quot; kendes ikke</source>
        <translation>the field &quot;%1&quot; is unknown</translation>
    </message>
    <message>
        <source>feltet &quot;%1&quot; står også i linje %2</source>
        <translation>the field &quot;%1&quot; also appears in line %2</translation>
    </message>
    <message>
        <source>feltet &quot;%1&quot; mangler (filen er afkortet)</source>
        <translation>the field &quot;%1&quot; is missing (the file is cut short)</translation>
    </message>
    <message>
        <source>feltet &quot;%1&quot;: %2</source>
        <translation>the field &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>filen er tom</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>%1 er ikke 11025, 22050 eller 44100</source>
        <translation>%1 is not 11025, 22050 or 44100</translation>
    </message>
    <message>
        <source>%1 skal være et helt tal, men feltet er tomt.</source>
        <translation>%1 must be a whole number, but the field is empty.</translation>
    </message>
    <message>
        <source>%1 skal være et tal, men feltet er tomt.</source>
        <translation>%1 must be a number, but the field is empty.</translation>
    </message>
    <message>
        <source>%1 skal være et helt tal fra %2 til %3: %4 er for stort.</source>
        <translation>%1 must be a whole number from %2 to %3: %4 is too large.</translation>
    </message>
    <message>
        <source>%1 skal være et helt tal fra %2 til %3: %4 er for lille.</source>
        <translation>%1 must be a whole number from %2 to %3: %4 is too small.</translation>
    </message>
    <message>
        <source>Deltone %1 af %2 ligger over %3 Hz, halvdelen af samplerate %4, og lyder som forkerte toner.</source>
        <translation>Partial %1 of %2 lies above %3 Hz, half the sample rate of %4, and is heard as wrong notes.</translation>
    </message>
    <message>
        <source>tone %1 (%2 Hz, med vibrato op til %3 Hz)</source>
        <translation>note %1 (%2 Hz, with vibrato up to %3 Hz)</translation>
    </message>
    <message>
        <source>tone %1 (%2 Hz)</source>
        <translation>note %1 (%2 Hz)</translation>
    </message>
    <message>
        <source>Bølgeform: stilhed</source>
        <translation>Waveform: silence</translation>
    </message>
    <message>
        <source>Bølgeform: én periode af tonen, fra %1 til %2</source>
        <translation>Waveform: one period of the tone, from %1 to %2</translation>
    </message>
    <message>
        <source>Spektrum: %1; over halvdelen af samplerate: deltone %2</source>
        <translation>Spectrum: %1; above half the sample rate: partial %2</translation>
    </message>
    <message>
        <source>Spektrum: %1</source>
        <translation>Spectrum: %1</translation>
    </message>
    <message>
        <source>deltone %1 %2 %, %3</source>
        <translation>partial %1 %2 %, %3</translation>
    </message>
    <message>
        <source>deltone %1 %2 %</source>
        <translation>partial %1 %2 %</translation>
    </message>
    <message>
        <source>Melodi: ingen toner</source>
        <translation>Melody: no notes</translation>
    </message>
    <message>
        <source>Melodi: %1 tone på %2 Hz, mellem %3 og %4 ms</source>
        <translation>Melody: %1 note at %2 Hz, between %3 and %4 ms</translation>
    </message>
    <message>
        <source>Melodi: %1 toner på %2 Hz, mellem %3 og %4 ms</source>
        <translation>Melody: %1 notes at %2 Hz, between %3 and %4 ms</translation>
    </message>
    <message>
        <source>Melodi: %1 toner fra %2 Hz til %3 Hz, mellem %4 og %5 ms</source>
        <translation>Melody: %1 notes from %2 Hz to %3 Hz, between %4 and %5 ms</translation>
    </message>
    <message>
        <source>Tone %1 varer ud over %2 s og bliver skåret af.</source>
        <translation>Note %1 lasts past %2 s and is cut off.</translation>
    </message>
    <message>
        <source>Tone %1 slutter, før den begynder.</source>
        <translation>Note %1 ends before it begins.</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::InstrumentFile</name>
    <message>
        <source>«%1» er blevet ændret eller slettet af et andet program, siden den blev åbnet eller gemt her. Vil du gemme oven i den?</source>
        <translation>“%1” has been changed or deleted by another program since it was opened or saved here. Do you want to save over it?</translation>
    </message>
    <message>
        <source>Gem &amp;oven i</source>
        <translation>Save &amp;over it</translation>
    </message>
    <message>
        <source>Uden navn</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>linje %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>«%1» kan ikke åbnes: %2%3.</source>
        <translation>“%1” cannot be opened: %2%3.</translation>
    </message>
    <message>
        <source>Sonavik-filer (*.sonavik)</source>
        <translation>Sonavik files (*.sonavik)</translation>
    </message>
    <message>
        <source>Sonavik er en additiv synthesizer til undervisning: byg en klang af ti deltoner, giv den en indhyldningskurve og en vibrato, og spil en melodi med den, eller spil selv med computerens tastatur eller et MIDI-keyboard (Lyd → Spil med tastaturet) og optag det som melodien.</source>
        <translation>Sonavik is an additive synthesizer for teaching: build a timbre of ten partials, give it an envelope and a vibrato, and play a melody with it, or play it yourself on the computer keyboard or a MIDI keyboard (Sound → Play with the keyboard) and record that as the melody.</translation>
    </message>
    <message>
        <source>&amp;Åbn…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Gem</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gem &amp;som…</source>
        <translation>Save &amp;as…</translation>
    </message>
    <message>
        <source>Gem &amp;lyd som WAV…</source>
        <translation>Save &amp;sound as WAV…</translation>
    </message>
    <message>
        <source>Der er ændringer i «%1», som ikke er gemt. Vil du gemme dem?</source>
        <translation>There are changes in “%1” that are not saved. Do you want to save them?</translation>
    </message>
    <message>
        <source>&amp;Kassér</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>&amp;Annullér</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Åbn</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Gem som</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>melodi</source>
        <translation>melody</translation>
    </message>
    <message>
        <source>Gem lyd som WAV</source>
        <translation>Save sound as WAV</translation>
    </message>
    <message>
        <source>WAV-lyd (*.wav)</source>
        <translation>WAV sound (*.wav)</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::MelodyTable</name>
    <message>
        <source>frek</source>
        <translation>freq</translation>
    </message>
    <message>
        <source>starttid</source>
        <translation>start</translation>
    </message>
    <message>
        <source>sluttid</source>
        <translation>end</translation>
    </message>
    <message>
        <source>Tone %1, frekvens i Hz</source>
        <translation>Note %1, frequency in Hz</translation>
    </message>
    <message>
        <source>Tone %1, starttid i ms</source>
        <translation>Note %1, start time in ms</translation>
    </message>
    <message>
        <source>Tone %1, sluttid i ms</source>
        <translation>Note %1, end time in ms</translation>
    </message>
    <message>
        <source>Spil den indbyggede melodi</source>
        <translation>Play the built-in melody</translation>
    </message>
    <message>
        <source>Antal toner</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Vis toner fra</source>
        <translation>Show notes from</translation>
    </message>
    <message>
        <source>Antal toner: %1</source>
        <translation>Notes: %1</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Note %1</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::PartialGrid</name>
    <message>
        <source>Deltone %1, sinus</source>
        <translation>Partial %1, sine</translation>
    </message>
    <message>
        <source>Deltone %1, cosinus</source>
        <translation>Partial %1, cosine</translation>
    </message>
    <message>
        <source>sinus</source>
        <translation>sine</translation>
    </message>
    <message>
        <source>cosinus</source>
        <translation>cosine</translation>
    </message>
    <message>
        <source>Deltone %1, sinus: %2</source>
        <translation>Partial %1, sine: %2</translation>
    </message>
    <message>
        <source>Deltone %1, cosinus: %2</source>
        <translation>Partial %1, cosine: %2</translation>
    </message>
    <message>
        <source>Deltone %1, styrke: %2</source>
        <translation>Partial %1, strength: %2</translation>
    </message>
    <message>
        <source>Værdi %1</source>
        <translation>Value %1</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::SonavikWindow</name>
    <message>
        <source>Lyden</source>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::TForm1</name>
    <message>
        <source>deltonernes data</source>
        <translation>the partials&apos; data</translation>
    </message>
    <message>
        <source>indlæs data</source>
        <translation>load data</translation>
    </message>
    <message>
        <source>samplerate</source>
        <translation>sample rate</translation>
    </message>
    <message>
        <source>skift frekvensmodulation</source>
        <translation>switch frequency modulation</translation>
    </message>
    <message>
        <source>Indhyldningskurven deler lyden op i </source>
        <translation>The envelope divides the sound into </translation>
    </message>
    <message>
        <source>en startface med ATTACK mod den </source>
        <translation>a starting phase, the ATTACK, up to the </translation>
    </message>
    <message>
        <source>første top, og derefter RELEASE ned </source>
        <translation>first peak, and then a DECAY down </translation>
    </message>
    <message>
        <source>til det niveau, hvor vi bliver liggende til </source>
        <translation>to the level where it stays until </translation>
    </message>
    <message>
        <source>tangenten slippes. Derefter er der </source>
        <translation>the key is let go. After that comes </translation>
    </message>
    <message>
        <source>tonens RELEASE, der er den </source>
        <translation>the note&apos;s RELEASE, which is how </translation>
    </message>
    <message>
        <source>udklingen.</source>
        <translation>it fades away.</translation>
    </message>
    <message>
        <source>Du kan regulere hvor lang tid der går </source>
        <translation>You can set how long each part </translation>
    </message>
    <message>
        <source>under hver del af dette forløb. </source>
        <translation>of this course lasts. </translation>
    </message>
    <message>
        <source>SUSTAIN-fasen er der ikke tid på, </source>
        <translation>The SUSTAIN phase has no time, </translation>
    </message>
    <message>
        <source>idet den styres af, hvornår tangenten </source>
        <translation>as it lasts until the key </translation>
    </message>
    <message>
        <source>slippes.</source>
        <translation>is let go.</translation>
    </message>
    <message>
        <source>På y-aksen reguleres højden for hver </source>
        <translation>On the y axis you set the height of each </translation>
    </message>
    <message>
        <source>af dem. </source>
        <translation>of them. </translation>
    </message>
    <message>
        <source>Programmet er ikke så </source>
        <translation>The program is not so </translation>
    </message>
    <message>
        <source>gennem-arbejdet, at det selv regulerer </source>
        <translation>polished that it turns down </translation>
    </message>
    <message>
        <source>for for kraftige signaler.</source>
        <translation>signals that are too strong by itself.</translation>
    </message>
    <message>
        <source>Frekvensmodulation er en uoverskuelig </source>
        <translation>Frequency modulation is a hard thing </translation>
    </message>
    <message>
        <source>affære. I den øverste af de to indstillinger </source>
        <translation>to grasp. In the upper of the two settings </translation>
    </message>
    <message>
        <source>vokser dybden af frekvensen gradvist og </source>
        <translation>the depth of the modulation grows gradually and </translation>
    </message>
    <message>
        <source>aftager så igen. </source>
        <translation>then falls again. </translation>
    </message>
    <message>
        <source>Prøv at sætte frekvens til 5 Hz og dybde </source>
        <translation>Try setting the rate to 5 Hz and the depth </translation>
    </message>
    <message>
        <source>til omkring 0.5 og hør hvordan det lyder i </source>
        <translation>to about 0.5 and hear how it sounds in </translation>
    </message>
    <message>
        <source>de to indstillinger. Prøv at ændre på </source>
        <translation>the two settings. Try changing </translation>
    </message>
    <message>
        <source>tallene og på modulationsmåden.</source>
        <translation>the numbers and the kind of modulation.</translation>
    </message>
    <message>
        <source>Prøv også at sætte </source>
        <translation>Also try setting </translation>
    </message>
    <message>
        <source>modulationsfrekvensen til 55Hz og </source>
        <translation>the modulation rate to 55 Hz and </translation>
    </message>
    <message>
        <source>eksperimenter med frekvensdybden. Hvis </source>
        <translation>experiment with the depth. If </translation>
    </message>
    <message>
        <source>du ændrer modulationfrekvensen til </source>
        <translation>you change the modulation rate to </translation>
    </message>
    <message>
        <source>noget andet end 1/4 af frekvensen bliver </source>
        <translation>anything but 1/4 of the note&apos;s frequency, the note </translation>
    </message>
    <message>
        <source>tonen &quot;ustabil&quot;. Jeg ved ikke hvorfor. </source>
        <translation>becomes &quot;unstable&quot;. I do not know why. </translation>
    </message>
    <message>
        <source>%1, rul op og ned</source>
        <translation>%1, scroll up and down</translation>
    </message>
    <message>
        <source>%1, rul til siden</source>
        <translation>%1, scroll sideways</translation>
    </message>
    <message>
        <source>reguler volumen</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>Volumen i procent</source>
        <translation>Volume in percent</translation>
    </message>
    <message>
        <source>Arbejder stadig på det ...</source>
        <translation>Still working on it ...</translation>
    </message>
    <message>
        <source>Partialtoner - grundtone/overtoner</source>
        <translation>Partials – fundamental/overtones</translation>
    </message>
    <message>
        <source>Deltonernes data: sinus og cosinus for deltone 1 til 10</source>
        <translation>The partials as data: sine and cosine of partials 1 to 10</translation>
    </message>
    <message>
        <source>Indlæs data</source>
        <translation>Load data</translation>
    </message>
    <message>
        <source>Indhyldningskurve</source>
        <translation>Envelope</translation>
    </message>
    <message>
        <source>Attack-tid i ms</source>
        <translation>Attack time in ms</translation>
    </message>
    <message>
        <source>Decay-tid i ms</source>
        <translation>Decay time in ms</translation>
    </message>
    <message>
        <source>Release-tid i ms</source>
        <translation>Release time in ms</translation>
    </message>
    <message>
        <source>Sustain-niveau</source>
        <translation>Sustain level</translation>
    </message>
    <message>
        <source>Toppen over sustain-niveauet</source>
        <translation>The peak above the sustain level</translation>
    </message>
    <message>
        <source>Om indhyldningskurven</source>
        <translation>About the envelope</translation>
    </message>
    <message>
        <source>Toner/melodi</source>
        <translation>Notes/melody</translation>
    </message>
    <message>
        <source>modulationsfrekvens</source>
        <translation>modulation rate</translation>
    </message>
    <message>
        <source>Modulationsfrekvens i Hz</source>
        <translation>Modulation rate in Hz</translation>
    </message>
    <message>
        <source>modulationsdybde</source>
        <translation>modulation depth</translation>
    </message>
    <message>
        <source>Modulationsdybde</source>
        <translation>Modulation depth</translation>
    </message>
    <message>
        <source>Vibrato der vokser og aftager igen</source>
        <translation>Vibrato that swells and fades again</translation>
    </message>
    <message>
        <source>Vibrato med konstant dybde</source>
        <translation>Vibrato of constant depth</translation>
    </message>
    <message>
        <source>Om frekvensmodulation</source>
        <translation>About frequency modulation</translation>
    </message>
    <message>
        <source>Beregner lyden ... %1 % (Esc stopper)</source>
        <translation>Computing the sound ... %1 % (Esc stops)</translation>
    </message>
    <message>
        <source>SPIL!</source>
        <translation>PLAY!</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>sonavik::editor::TonePanel</name>
    <message>
        <source>Bølgeform</source>
        <translation>Waveform</translation>
    </message>
    <message>
        <source>én periode</source>
        <translation>one period</translation>
    </message>
    <message>
        <source>Spektrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Klik på en deltone for at høre melodien med den alene</source>
        <translation>Click a partial to hear the melody with it alone</translation>
    </message>
    <message>
        <source>. Valgt: deltone %1; mellemrum spiller melodien med den alene.</source>
        <translation>. Chosen: partial %1; space plays the melody with it alone.</translation>
    </message>
    <message>
        <source>deltone og dens frekvens i Hz ved tone 1</source>
        <translation>partial and its frequency in Hz at note 1</translation>
    </message>
    <message>
        <source>deltone</source>
        <translation>partial</translation>
    </message>
    <message>
        <source>stilhed</source>
        <translation>silence</translation>
    </message>
    <message>
        <source>Melodi</source>
        <translation>Melody</translation>
    </message>
    <message>
        <source>Lyden vises her, når den er beregnet.</source>
        <translation>The sound is shown here once it is computed.</translation>
    </message>
    <message>
        <source>Lyden</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>; lyden spiller</source>
        <translation>; the sound is playing</translation>
    </message>
    <message>
        <source>; lyden er beregnet</source>
        <translation>; the sound is computed</translation>
    </message>
    <message>
        <source>; lyden er ikke beregnet for de nuværende toner</source>
        <translation>; the sound is not computed for the current notes</translation>
    </message>
    <message>
        <source>lyden er ikke beregnet for de nuværende toner</source>
        <translation>the sound is not computed for the current notes</translation>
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
    <name>sonavik::editor::WindowPictures</name>
    <message>
        <source>Nyt instrument</source>
        <translation>New instrument</translation>
    </message>
    <message>
        <source>Instrument: %1</source>
        <translation>Instrument: %1</translation>
    </message>
    <message>
        <source>Hele vinduet</source>
        <translation>The whole window</translation>
    </message>
    <message>
        <source>sonavik-vinduet</source>
        <translation>sonavik-window</translation>
    </message>
    <message>
        <source>Sonavik: klangen, indhyldningskurven, melodien og vibratoen</source>
        <translation>Sonavik: the timbre, the envelope, the melody and the vibrato</translation>
    </message>
    <message>
        <source>Sonaviks vindue: de ti deltoners sinus- og cosinusdele, indhyldningskurven, melodiens toner og vibratoen, og ved siden af billederne af lyden.</source>
        <translation>Sonavik&apos;s window: the sine and cosine parts of the ten partials, the envelope, the melody&apos;s notes and the vibrato, and beside them the pictures of the sound.</translation>
    </message>
    <message>
        <source>Bølgeformen</source>
        <translation>The waveform</translation>
    </message>
    <message>
        <source>sonavik-boelgeform</source>
        <translation>sonavik-waveform</translation>
    </message>
    <message>
        <source>Én periode af klangen: udsvinget fra −1 til 1 over tiden</source>
        <translation>One period of the timbre: the swing from −1 to 1 over time</translation>
    </message>
    <message>
        <source>Klangens bølgeform gennem én periode, som lyden regnes ud: summen af de ti deltoner, med aksen ved 0 og grænserne 1 og −1 stiplet.</source>
        <translation>The timbre&apos;s waveform through one period, as the sound is computed: the sum of the ten partials, with the axis at 0 and the limits 1 and −1 dashed.</translation>
    </message>
    <message>
        <source>Spektret</source>
        <translation>The spectrum</translation>
    </message>
    <message>
        <source>sonavik-spektrum</source>
        <translation>sonavik-spectrum</translation>
    </message>
    <message>
        <source>Spektret: hver deltones andel af klangen i procent, dens fase og frekvens i Hz</source>
        <translation>The spectrum: each partial&apos;s share of the timbre in percent, its phase and frequency in Hz</translation>
    </message>
    <message>
        <source>De ti deltoner som søjler med deres andel af klangen i procent; over hver søjle deltonens fase, under den dens nummer og frekvens i Hz ved tone 1. Røde deltoner ligger over halvdelen af samplerate.</source>
        <translation>The ten partials as bars with their share of the timbre in percent; above each bar the partial&apos;s phase, beneath it its number and frequency in Hz at note 1. Red partials lie above half the sample rate.</translation>
    </message>
    <message>
        <source>Melodien</source>
        <translation>The melody</translation>
    </message>
    <message>
        <source>sonavik-melodi</source>
        <translation>sonavik-melody</translation>
    </message>
    <message>
        <source>Melodien: tonernes frekvens i Hz over tiden i ms, og lyden nedenunder</source>
        <translation>The melody: the notes&apos; frequency in Hz over the time in ms, and the sound beneath</translation>
    </message>
    <message>
        <source>Melodiens toner på en tidsakse fra 0 til 5500 ms mod frekvensen i Hz (logaritmisk), hver formet af indhyldningskurven; nedenunder den sidst beregnede lyds udsving.</source>
        <translation>The melody&apos;s notes on a time axis from 0 to 5500 ms against the frequency in Hz (logarithmic), each shaped by the envelope; beneath, the swing of the sound computed last.</translation>
    </message>
    <message>
        <source>Indhyldningskurven</source>
        <translation>The envelope</translation>
    </message>
    <message>
        <source>sonavik-indhyldningskurve</source>
        <translation>sonavik-envelope</translation>
    </message>
    <message>
        <source>Indhyldningskurven: attack %1 ms, decay %2 ms, sustain-niveau %3, release %4 ms</source>
        <translation>The envelope: attack %1 ms, decay %2 ms, sustain level %3, release %4 ms</translation>
    </message>
    <message>
        <source>Hvordan hver tone svulmer op og dør ud: den stiger i attack-tiden til toppen, falder i decay-tiden til sustain-niveauet, holder det og dør ud i release-tiden.</source>
        <translation>How each note swells and dies away: it rises to the peak in the attack time, falls to the sustain level in the decay time, holds it and dies away in the release time.</translation>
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
    <name>sonavik::editor::Guide</name>
    <message>
        <source>Styrken af de ti deltoner, hver med en sinus- og en cosinusdel; knapperne giver færdige klange.</source>
        <translation>The strength of the ten partials, each with a sine and a cosine part; the buttons give ready-made timbres.</translation>
    </message>
    <message>
        <source>Tonens forløb: anslag, henklang, udholdt tone og udklang.</source>
        <translation>The tone&apos;s shape in time: attack, decay, sustain and release.</translation>
    </message>
    <message>
        <source>Melodiens toner: frekvens i hertz, start og slut i millisekunder.</source>
        <translation>The melody&apos;s notes: frequency in hertz, start and end in milliseconds.</translation>
    </message>
    <message>
        <source>Vibratoens frekvens og dybde, eller frekvensmodulation af overtonerne.</source>
        <translation>The vibrato&apos;s frequency and depth, or frequency modulation of the overtones.</translation>
    </message>
    <message>
        <source>SPIL! beregner og spiller 5,5 sekunder lyd; samplefrekvensen og lydstyrken stilles her. Esc stopper lyden.</source>
        <translation>PLAY! computes and plays 5.5 seconds of sound; the sample rate and the volume are set here. Esc stops the sound.</translation>
    </message>
    <message>
        <source>Tonen, som den vil lyde: bølgen, spektret og melodien. Et klik på en deltone spiller melodien med den alene.</source>
        <translation>The tone as it will sound: the wave, the spectrum and the melody. A click on a partial plays the melody with that partial alone.</translation>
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
    <name>sonavik::editor::AnalysisWindow</name>
    <message>
        <source>Analysér lyd</source>
        <translation>Analyse sound</translation>
    </message>
    <message>
        <source>Åbn optagelse…</source>
        <translation>Open recording…</translation>
    </message>
    <message>
        <source>Ingen optagelse åbnet: WAV, FLAC, Ogg, AIFF og andre lydfiler.</source>
        <translation>No recording open: WAV, FLAC, Ogg, AIFF and other sound files.</translation>
    </message>
    <message>
        <source>Optagelse</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Optagelsen med den stabile del og omhyllingskurven</source>
        <translation>The recording with its stable part and its envelope</translation>
    </message>
    <message>
        <source>Spektrogram af optagelsen</source>
        <translation>Spectrogram of the recording</translation>
    </message>
    <message>
        <source>Spektret af den stabile del med de ti partialtoner</source>
        <translation>The spectrum of the stable part with the ten partials</translation>
    </message>
    <message>
        <source>Frekvens (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Afvigelse (cent)</source>
        <translation>Deviation (cents)</translation>
    </message>
    <message>
        <source>Styrke (dB)</source>
        <translation>Level (dB)</translation>
    </message>
    <message>
        <source>Fase (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <source>Fundet</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>Brug som klang</source>
        <translation>Use as tone</translation>
    </message>
    <message>
        <source>Sætter de tyve partialskydere, omhyllingskurven og tone 1&apos;s frekvens (kan fortrydes)</source>
        <translation>Sets the twenty partial sliders, the envelope and note 1&apos;s frequency (can be undone)</translation>
    </message>
    <message>
        <source>Sammenlign</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Spiller optagelsen og den genskabte tone efter hinanden; hold knappen nede for at blive ved med at skifte</source>
        <translation>Plays the recording and the rebuilt tone one after the other; hold the button down to keep switching</translation>
    </message>
    <message>
        <source>Luk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Filen «%1» findes ikke.</source>
        <translation>The file “%1” does not exist.</translation>
    </message>
    <message>
        <source>Der er ikke adgang til at læse «%1».</source>
        <translation>You are not allowed to read “%1”.</translation>
    </message>
    <message>
        <source>«%1» er ikke en almindelig fil.</source>
        <translation>“%1” is not an ordinary file.</translation>
    </message>
    <message>
        <source>«%1» er større end 100 MB: det er for stor en optagelse.</source>
        <translation>“%1” is larger than 100 MB: too large a recording.</translation>
    </message>
    <message>
        <source>«%1» varer mere end 10 minutter: optag kun den ene tone.</source>
        <translation>“%1” lasts more than 10 minutes: record the one note only.</translation>
    </message>
    <message>
        <source>«%1» er ikke en lydfil, som programmet kan læse, eller den er beskadiget.</source>
        <translation>“%1” is not a sound file the program can read, or it is damaged.</translation>
    </message>
    <message>
        <source>Optagelsen «%1» er tom.</source>
        <translation>The recording “%1” is empty.</translation>
    </message>
    <message>
        <source>Optagelsen «%1» er beskadiget: nogle af dens værdier er ikke tal.</source>
        <translation>The recording “%1” is damaged: some of its values are not numbers.</translation>
    </message>
    <message>
        <source>«%1» kunne ikke læses.</source>
        <translation>“%1” could not be read.</translation>
    </message>
    <message>
        <source>Optagelsen er for kort til tonen: hold tonen mindst et halvt sekund.</source>
        <translation>The recording is too short for its note: hold the note for at least half a second.</translation>
    </message>
    <message>
        <source>Optagelsen er for svag til at blive analyseret: den er næsten stille.</source>
        <translation>The recording is too weak to be analysed: it is almost silent.</translation>
    </message>
    <message>
        <source>Optagelsen er overstyret: dens toppe er skåret af. Optag den igen lidt svagere.</source>
        <translation>The recording is overdriven: its peaks are cut off. Record it again a little more softly.</translation>
    </message>
    <message>
        <source>Der blev ikke fundet nogen tone i optagelsen</source>
        <translation>No note was found in the recording</translation>
    </message>
    <message>
        <source>Åbn optagelse</source>
        <translation>Open recording</translation>
    </message>
    <message>
        <source>Lydfiler (*.wav *.flac *.ogg *.oga *.opus *.aif *.aiff *.au *.caf *.w64);;Alle filer (*)</source>
        <translation>Sound files (*.wav *.flac *.ogg *.oga *.opus *.aif *.aiff *.au *.caf *.w64);;All files (*)</translation>
    </message>
    <message>
        <source>%1 kanaler</source>
        <translation>%1 channels</translation>
    </message>
    <message>
        <source>, %1 bit kommatal</source>
        <translation>, %1-bit float</translation>
    </message>
    <message>
        <source>, %1 bit</source>
        <translation>, %1-bit</translation>
    </message>
    <message>
        <source>Eb</source>
        <translation>E♭</translation>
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
        <source>%1%2 %3 cent</source>
        <translation>%1%2 %3 cents</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nej</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Grundtone %1 Hz (%2). Anslag %3 ms, henfald %4 ms, holdeniveau %5 (toppen %6 over), udklingning %7 ms. Den stabile del: %8–%9 s.</source>
        <translation>Fundamental %1 Hz (%2). Attack %3 ms, decay %4 ms, sustain level %5 (the peak %6 above it), release %7 ms. The stable part: %8–%9 s.</translation>
    </message>
    <message>
        <source>Åbn en optagelse af én tone, der holdes stille, fx fra en klarinet, en blokfløjte eller en stemme.</source>
        <translation>Open a recording of one steadily held note, for example from a clarinet, a recorder or a voice.</translation>
    </message>
    <message>
        <source>Tonen kan ikke bruges, mens en lyd spiller. Prøv igen, når den er slut.</source>
        <translation>The tone cannot be used while a sound plays. Try again when it has ended.</translation>
    </message>
    <message>
        <source>Nu: den genskabte tone</source>
        <translation>Now: the rebuilt tone</translation>
    </message>
    <message>
        <source>Mikrofon</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Mikrofon «%1»: %2 s</source>
        <translation>Microphone “%1”: %2 s</translation>
    </message>
    <message>
        <source>Nu: optagelsen</source>
        <translation>Now: the recording</translation>
    </message>
    <message>
        <source>&amp;Analysér lyd…</source>
        <translation>&amp;Analyse sound…</translation>
    </message>
    <message>
        <source>brug som klang</source>
        <translation>use as tone</translation>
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
    <name>sonavik::editor::Tasks</name>
    <message>
        <source>Gem som o&amp;pgave…</source>
        <translation>Save as tas&amp;k…</translation>
    </message>
    <message>
        <source>&amp;Resultater…</source>
        <translation>&amp;Results…</translation>
    </message>
    <message>
        <source>deltonerne</source>
        <translation>the partials</translation>
    </message>
    <message>
        <source>spektrumlinjen</source>
        <translation>the spectrum line</translation>
    </message>
    <message>
        <source>indhyldningen</source>
        <translation>the envelope</translation>
    </message>
    <message>
        <source>melodien</source>
        <translation>the melody</translation>
    </message>
    <message>
        <source>vibratoen</source>
        <translation>the vibrato</translation>
    </message>
    <message>
        <source>samplerate</source>
        <translation>the sample rate</translation>
    </message>
    <message>
        <source>lydstyrken</source>
        <translation>the volume</translation>
    </message>
    <message>
        <source>Eleven bygger klangen efter gehør (deltonerne)</source>
        <translation>The pupil builds the tone by ear (the partials)</translation>
    </message>
    <message>
        <source>Deltone %1: %2 dB, %3 dB fra målet</source>
        <translation>Partial %1: %2 dB, %3 dB from the target</translation>
    </message>
    <message>
        <source>%1 af 10 deltoner inden for %2 dB</source>
        <translation>%1 of 10 partials within %2 dB</translation>
    </message>
    <message>
        <source>; længst fra: deltone %1, %2 dB</source>
        <translation>; furthest off: partial %1, %2 dB</translation>
    </message>
    <message>
        <source>Bestået!</source>
        <translation>Passed!</translation>
    </message>
    <message>
        <source>Ikke bestået.</source>
        <translation>Not passed.</translation>
    </message>
    <message>
        <source>Et gæt består med sandsynlighed under 0,01 %.</source>
        <translation>A guess passes with a chance below 0.01 %.</translation>
    </message>
    <message>
        <source>Et gæt består med sandsynlighed %1 %.</source>
        <translation>A guess passes with a chance of %1 %.</translation>
    </message>
    <message>
        <source>Låst af læreren i denne opgave.</source>
        <translation>Locked by the teacher in this task.</translation>
    </message>
    <message>
        <source>Hør &amp;målet</source>
        <translation>Hear the &amp;target</translation>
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
<context>
    <name>sonavik::editor::MicrophonePanel</name>
    <message>
        <source>Mikrofon</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Der blev ikke fundet nogen mikrofon.</source>
        <translation>No microphone was found.</translation>
    </message>
    <message>
        <source>Niveau</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>overstyret</source>
        <translation>overdriven</translation>
    </message>
    <message>
        <source>Optag (hold nede)</source>
        <translation>Record (hold down)</translation>
    </message>
    <message>
        <source>Optagelsens længde</source>
        <translation>Length of the recording</translation>
    </message>
    <message>
        <source>Optag i</source>
        <translation>Record for</translation>
    </message>
    <message>
        <source>for svagt</source>
        <translation>too weak</translation>
    </message>
    <message>
        <source>godt niveau</source>
        <translation>good level</translation>
    </message>
</context>
</TS>
