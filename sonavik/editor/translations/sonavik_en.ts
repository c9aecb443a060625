<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>gui::NoSoundNote</name>
    <message>
        <source>Der blev ikke fundet nogen lydenhed, så programmet kører uden lyd.</source>
        <translation>No sound device was found, so the program runs without sound.</translation>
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
        <translation>Fold in!</translation>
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
        <translation>The data must have the form {3,2.12,6.6}. Note that it starts with a curly brace and that commas separate the numbers and points mark decimals.</translation>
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
        <translation>The modulation frequency</translation>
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
    <name>sonavik::editor::TForm1</name>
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
        <translation>You can set how much time goes </translation>
    </message>
    <message>
        <source>under hver del af dette forløb. </source>
        <translation>by in each part of this course. </translation>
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
        <translation>thoroughly worked out that it turns down </translation>
    </message>
    <message>
        <source>for for kraftige signaler.</source>
        <translation>signals that are too strong.</translation>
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
        <translation>the depth of the modulation grows slowly and </translation>
    </message>
    <message>
        <source>aftager så igen. </source>
        <translation>then falls again. </translation>
    </message>
    <message>
        <source>Prøv at sætte frekvens til 5 Hz og dybde </source>
        <translation>Try setting the frequency to 5 Hz and the depth </translation>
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
        <translation>the modulation frequency to 55Hz and </translation>
    </message>
    <message>
        <source>eksperimenter med frekvensdybden. Hvis </source>
        <translation>experiment with the depth. If </translation>
    </message>
    <message>
        <source>du ændrer modulationfrekvensen til </source>
        <translation>you change the modulation frequency to </translation>
    </message>
    <message>
        <source>noget andet end 1/4 af frekvensen bliver </source>
        <translation>anything but 1/4 of the frequency, the note </translation>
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
        <translation>set the volume</translation>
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
        <translation>Partials - fundamental/overtones</translation>
    </message>
    <message>
        <source>Deltonernes data: sinus og cosinus for deltone 1 til 10</source>
        <translation>The partials as data: sine and cosine of partials 1 to 10</translation>
    </message>
    <message>
        <source>Indlæs data</source>
        <translation>Read data</translation>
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
        <translation>modulation frequency</translation>
    </message>
    <message>
        <source>Modulationsfrekvens i Hz</source>
        <translation>Modulation frequency in Hz</translation>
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
        <translation>Vibrato that grows and falls again</translation>
    </message>
    <message>
        <source>Vibrato med konstant dybde</source>
        <translation>Vibrato of constant depth</translation>
    </message>
    <message>
        <source>Om frekvensmodulation</source>
        <translation>About frequency modulation</translation>
    </message>
</context>
</TS>
