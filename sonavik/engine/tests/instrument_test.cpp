// The instrument document: what reads its texts can trust its revision, and the file's contents
// come from the controls as set, not from what the engine made of them.
#include "sonavik/engine/instrument.h"

#include <gtest/gtest.h>

#include <string>

namespace sonavik {
namespace {

struct RevisionCase {
    const char* name;
    Text field;
    int index;
    bool counts;  // a change of this text changes what the melody's readers see
};

const RevisionCase kRevisionCases[] = {
    {"note frequency", Text::noteFrequency, 20, true},
    {"note start", Text::noteStart, 1, true},
    {"note end", Text::noteEnd, 7, true},
    {"envelope time", Text::envTime, 3, true},
    {"envelope level", Text::envLevel, 2, true},
    {"vibrato frequency", Text::modFrequency, 0, true},
    {"vibrato depth", Text::modDepth, 0, true},
    {"spectrum line", Text::dataLine, 0, false},
};

TEST(InstrumentDocument, ARealChangeOfAMelodyTextMovesTheRevision) {
    for (const RevisionCase& c : kRevisionCases) {
        Instrument document;
        const std::uint64_t before = document.typedRevision();
        EXPECT_TRUE(document.setText(c.field, c.index, "12")) << c.name;
        EXPECT_EQ(document.text(c.field, c.index), "12") << c.name;
        EXPECT_EQ(document.typedRevision() != before, c.counts) << c.name;
        const std::uint64_t after = document.typedRevision();
        EXPECT_FALSE(document.setText(c.field, c.index, "12")) << c.name;
        EXPECT_EQ(document.typedRevision(), after) << c.name;
    }
}

TEST(InstrumentDocument, TheRevisionDoesNotMakeTwoDocumentsDiffer) {
    Instrument typedTwice;
    typedTwice.setText(Text::noteFrequency, 1, "440");
    typedTwice.setText(Text::noteFrequency, 1, "220");
    Instrument typedOnce;
    typedOnce.setText(Text::noteFrequency, 1, "220");
    EXPECT_EQ(typedTwice, typedOnce);
    typedOnce.setPartialSliderPosition(4, kCosine, 17);
    EXPECT_NE(typedTwice, typedOnce);
}

TEST(InstrumentDocument, TheFileKeepsTheControlsAsSet) {
    Instrument document;
    EXPECT_EQ(document.fileContents().noteCount, 1);  // the count slider at its bottom
    EXPECT_EQ(document.fileContents().sinePositions[0], -100);
    document.countPosition = 3;
    document.state.noteCount = 20;  // as the built-in melody leaves it
    document.setPartialSliderPosition(10, kSine, 55);
    document.setText(Text::noteEnd, 20, "4000");
    document.setText(Text::dataLine, 0, "{1,0}");
    document.volumePosition = 250;
    document.state.volume = 250;
    document.state.sampleRate = 44100;
    document.state.fmMode = 1;
    const formats::SonavikInstrument file = document.fileContents();
    EXPECT_EQ(file.noteCount, 18);
    EXPECT_EQ(file.sinePositions[9], 55);
    EXPECT_EQ(file.notes[19].end, "4000");
    EXPECT_EQ(file.dataLine, "{1,0}");
    EXPECT_EQ(file.modFrequency, "0");
    EXPECT_EQ(file.volume, 250);
    EXPECT_EQ(file.sampleRate, 44100);
    EXPECT_EQ(file.fmMode, 1);
}

}  // namespace
}  // namespace sonavik
