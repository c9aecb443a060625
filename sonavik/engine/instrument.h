#pragma once

#include <cstdint>
#include <string>

#include "formats/sonavik_file.h"
#include "platform/indexed_table.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/synth_state.h"

// Sonavik's document: what the pupil makes, as typed and as set, and what the engine has made of
// it. The window shows it and sends it what the pupil does; the engine, the instrument file, the
// tone panel and undo read and write it, never the widgets.
namespace sonavik {

// The texts the pupil types, one field each (a note's three by its number, the envelope's by
// 1 ... 3 and 1 ... 2; the others by 0).
enum class Text {
    noteFrequency,
    noteStart,
    noteEnd,
    envTime,
    envLevel,
    modFrequency,
    modDepth,
    dataLine
};

// The four boxes' fold buttons, in the stacking order of their boxes.
enum class FoldButton { partials, envelope, melody, modulation };
inline constexpr int kFoldButtons = 4;

// A typed text takes effect only when an operation reads it (a press on "SPIL!", "Indlæs data",
// the count slider tidying the shown rows): until then the state keeps what it had, exactly as
// the texts and the state may disagree in the window. So may the magnitudes after a fold, which
// refreshes the amplitudes from the sliders but leaves the magnitudes. Captions that carry state
// (the fold buttons', the vibrato view's) are kept here as the Danish texts the operations compare.
class Instrument final : public FieldTexts, public PartialSliderPositions {
  public:
    // As the window's controls stand when they are made, before the start-up: every text empty
    // but the two vibrato fields ("0"), every slider at 0 but partial 1's sine at the top (-100),
    // the count slider at its bottom (one note), the volume at 100 %; the state all zero.
    Instrument();

    // What the engine derives and plays from; its operations write it directly.
    SynthState state;

    // The typed texts.
    const std::string& text(Text field, int index = 0) const;
    // Whether the text changed.
    bool setText(Text field, int index, const std::string& text);

    // FieldTexts: the fields as they read now.
    std::string freqText(int note) const override { return freq_[note]; }
    std::string startText(int note) const override { return start_[note]; }
    std::string endText(int note) const override { return end_[note]; }
    std::string envTimeText(int j) const override { return envTime_[j]; }
    std::string envLevelText(int j) const override { return envLevel_[j]; }
    std::string modFrequencyText() const override { return modFrequency_; }
    std::string modDepthText() const override { return modDepth_; }

    // PartialSliderPositions: partial 1 ... 10, column kSine or kCosine, -100 ... 100.
    int partialSliderPosition(int partial, int column) const override {
        return sliders_[partial][column];
    }
    // Whether the position changed.
    bool setPartialSliderPosition(int partial, int column, int position);

    // What the thirty value panels show: the values of the last slider refresh.
    PartialPanelValues panelValues{};

    // The count slider SBAntalToner: 20 at the top (twenty notes) ... 1 at the bottom (one note);
    // the file's note count is the slider's, which the built-in melody leaves alone.
    int countPosition = kMaxNotes;
    int notesOnCountSlider() const { return kMaxNotes + 1 - countPosition; }
    // The volume slider SbVolReg, percent.
    int volumePosition = 100;

    // The captions that carry state, in Danish.
    platform::IndexedTable<std::string, 0, kFoldButtons - 1> foldButtonCaptions;
    std::string fmButtonCaption;  // btFS
    std::string fmBoxCaption;     // FrekvensGB
    // Whether the spectrum line stands as applied (grey on button face) or as being typed.
    bool dataLineApplied = true;

    // Increases whenever a text of a note, the envelope or the vibrato changes: what reads those
    // texts need not read them again while it stays the same.
    std::uint64_t typedRevision() const { return typedRevision_; }
    // After this document took the place of another whose revision was `previous`: a revision
    // past it, as the texts may differ.
    void followRevision(std::uint64_t previous) { typedRevision_ = previous + 1; }

    // Everything the instrument file keeps: the texts, the slider positions, the note count on its
    // slider, the vibrato mode, the sample rate and the volume.
    formats::SonavikInstrument fileContents() const;

    // Equal documents show the same window and play the same sound; the revision does not count.
    bool operator==(const Instrument& other) const;

  private:
    Table<std::string, kMaxNotes> freq_, start_, end_;
    Table<std::string, 3> envTime_;
    Table<std::string, 2> envLevel_;
    std::string modFrequency_ = "0";
    std::string modDepth_ = "0";
    std::string dataLine_;
    Table<Table<int, 2>, kPartialCount> sliders_{};
    std::uint64_t typedRevision_ = 0;
};

}  // namespace sonavik
