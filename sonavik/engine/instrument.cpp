/*
 * Holds the typed texts and slider positions, reports whether a change was real, and gathers them
 * for the instrument file. Setting a text or a slider leaves the state untouched; the refreshes
 * read the texts and positions later. Two documents compare equal by content alone.
 */
#include "sonavik/engine/instrument.h"

namespace sonavik {

Instrument::Instrument() {
    // Position -100 means amplitude +1, since the slider refresh negates positions; the state's
    // own amplitudes stay zero until that refresh runs.
    sliders_[1][kSine] = -100;
}

const std::string& Instrument::text(Text field, int index) const {
    switch (field) {
        case Text::noteFrequency:
            return freq_[index];
        case Text::noteStart:
            return start_[index];
        case Text::noteEnd:
            return end_[index];
        case Text::envTime:
            return envTime_[index];
        case Text::envLevel:
            return envLevel_[index];
        case Text::modFrequency:
            return modFrequency_;
        case Text::modDepth:
            return modDepth_;
        case Text::dataLine:
            break;
    }
    return dataLine_;
}

bool Instrument::setText(Text field, int index, const std::string& text) {
    // The cast is sound because this object is not const here, and it lets one switch serve both
    // reading and writing.
    std::string& held = const_cast<std::string&>(this->text(field, index));
    if (held == text)
        return false;
    held = text;
    // The spectrum line is outside what the revision covers, so typing in it does not make readers
    // of the note, envelope and vibrato texts read again.
    if (field != Text::dataLine)
        ++typedRevision_;
    return true;
}

bool Instrument::setPartialSliderPosition(int partial, int column, int position) {
    int& held = sliders_[partial][column];
    if (held == position)
        return false;
    held = position;
    return true;
}

formats::SonavikInstrument Instrument::fileContents() const {
    formats::SonavikInstrument i;
    // The tables here count from 1, the file's arrays from 0.
    for (int k = 1; k <= kPartialCount; ++k) {
        i.sinePositions[k - 1] = sliders_[k][kSine];
        i.cosinePositions[k - 1] = sliders_[k][kCosine];
    }
    i.dataLine = dataLine_;
    for (int j = 1; j <= 3; ++j)
        i.envTimes[j - 1] = envTime_[j];
    for (int j = 1; j <= 2; ++j)
        i.envLevels[j - 1] = envLevel_[j];
    // Taken from the slider, not from state.noteCount: after the built-in melody the state says 20
    // while the slider may still stand at 1. All the note texts are stored whatever the count.
    i.noteCount = notesOnCountSlider();
    for (int n = 1; n <= formats::kSonavikNotes; ++n)
        i.notes[n - 1] = {freq_[n], start_[n], end_[n]};
    i.modFrequency = modFrequency_;
    i.modDepth = modDepth_;
    i.fmMode = state.fmMode;
    i.sampleRate = state.sampleRate;
    i.volume = volumePosition;
    return i;
}

bool Instrument::operator==(const Instrument& other) const {
    return state == other.state && panelValues == other.panelValues &&
           countPosition == other.countPosition && volumePosition == other.volumePosition &&
           foldButtonCaptions == other.foldButtonCaptions &&
           fmButtonCaption == other.fmButtonCaption && fmBoxCaption == other.fmBoxCaption &&
           dataLineApplied == other.dataLineApplied && freq_ == other.freq_ &&
           start_ == other.start_ && end_ == other.end_ && envTime_ == other.envTime_ &&
           envLevel_ == other.envLevel_ && modFrequency_ == other.modFrequency_ &&
           modDepth_ == other.modDepth_ && dataLine_ == other.dataLine_ &&
           sliders_ == other.sliders_;
}

}  // namespace sonavik
