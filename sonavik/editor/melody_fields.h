#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the melody table makes of the texts a pupil typed into one note's row, without the window:
// the window reads its three fields, stores the values and shows the texts this gives back.
namespace sonavik::editor {

// A frequency to the nearest tenth of a hertz, ties to even (440.25 gives 440.2): times 10,
// rounded and divided by 10 in extended precision, then rounded to a double, without a conversion
// to an integer type. A number too large for a frequency ("1e400") reads as one that does not
// convert.
std::optional<double> roundToTenth(long double frequencyHz);

// One note's row of the melody table: the frequency, the start time and the end time.
struct NoteRowTexts {
    std::string frequency;
    std::string start;
    std::string end;
};

struct NormalisedNoteRow {
    double frequencyHz = 0;
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    NoteRowTexts texts;  // what the fields show afterwards
};

// The times as the whole numbers their texts begin with (the lenient reading, which keeps the text
// as typed unless nothing at its very start could begin a number: then it reads 0 and shows "0");
// the frequency to the nearest tenth, 0 when its text does not convert (or is too large), shown in
// the general format with decimalSeparator.
NormalisedNoteRow normaliseNoteRow(const NoteRowTexts& typed, std::string_view decimalSeparator);

}  // namespace sonavik::editor
