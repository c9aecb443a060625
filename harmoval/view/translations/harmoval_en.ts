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
    <name>harmoval::Lattice</name>
    <message>
        <source>Dette er tonen c. Den ligger fast!</source>
        <translation>This is the note C. It stays where it is!</translation>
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
        <translation>%1, %2, octave above</translation>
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
        <translation>Choose </translation>
    </message>
    <message>
        <source>STEMNING</source>
        <translation>A TUNING</translation>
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
        <translation>Choose TRIAD or SONG</translation>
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
        <translation>Hear a little </translation>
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
        <translation> key.</translation>
    </message>
    <message>
        <source>.. og med </source>
        <translation>.. and with </translation>
    </message>
    <message>
        <source>mere kromatik</source>
        <translation>more chromatics</translation>
    </message>
    <message>
        <source>Hør en ren treklang og treklangen i den aktuelle stemning</source>
        <translation>Hear a pure triad and the triad in the current tuning</translation>
    </message>
    <message>
        <source>Hør en lille firstemmig sats i den valgte toneart</source>
        <translation>Hear a little four-part setting in the chosen key</translation>
    </message>
    <message>
        <source>Hør en firstemmig sats med mere kromatik i den valgte toneart</source>
        <translation>Hear a four-part setting with more chromatics in the chosen key</translation>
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
        <translation>Use the arrow keys &quot;up&quot; and &quot;down&quot; to move the note.</translation>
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
        <translation>The white one is the note C, and we tune from it. It is the only note you can NOT move.</translation>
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
        <translation>Chorale: a 4-part setting in %1 major without chromatics</translation>
    </message>
    <message>
        <source>&quot;Jazz-koral&quot;: En 4-stemmig sats i %1-dur med kromatik</source>
        <translation>&quot;Jazz chorale&quot;: a 4-part setting in %1 major with chromatics</translation>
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
        <translation>Mark which root to use under the notes</translation>
    </message>
</context>
</TS>
