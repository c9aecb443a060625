/*
 * Checks the presets against written-out values. The first test walks a table of pitch classes by
 * temperaments, takes each position from presetPosition, converts it with centsOfPosition and
 * confirms that presetPositions agrees. The second compares the caption and its Left for each
 * temperament.
 */
#include "harmoval/model/presets.h"

#include <gtest/gtest.h>

#include <string>

namespace harmoval {
namespace {

// The two values describe the same tone and must be changed together: cents = 100 x (k - 1) -
// position / 20. For G# at position 547 that is 800 - 27.35 = 772.65.
struct PresetCell {
    int position;
    double cents;
};

// Slider position / cent value of C# ... H in each temperament, in the order of kAllPresets.
struct PresetRow {
    int pitchClass;
    // The array length has to follow kAllPresets, whose index also selects the cell. A cell left
    // out of a row would silently become {0, 0}, the values of position 0 and 0 cents.
    PresetCell cells[7];
};

// clang-format off
constexpr PresetRow kPresetTable[] = {
    // k     pyt             ren             praet           tolvin          werck1          werck3           lige
    {2,  {{-272, 113.6},  {587, 70.65},   {479, 76.05},   {95, 95.25},    {196, 90.2},    {78, 96.1},      {0, 100}}},
    {3,  {{-80, 204},     {-78, 203.9},   {137, 193.15},  {30, 198.5},    {156, 192.2},   {-78, 203.9},    {0, 200}}},
    {4,  {{116, 294.2},   {-313, 315.65}, {-205, 310.25}, {18, 299.1},    {117, 294.15},  {0, 300},        {0, 300}}},
    {5,  {{-156, 407.8},  {274, 386.3},   {274, 386.3},   {91, 395.45},   {196, 390.2},   {78, 396.1},     {0, 400}}},
    {6,  {{40, 498},      {39, 498.05},   {-68, 503.4},   {5, 499.75},    {39, 498.05},   {-78, 503.9},    {0, 500}}},
    {7,  {{-236, 611.8},  {196, 590.2},   {411, 579.45},  {135, 593.25},  {235, 588.25},  {0, 600},        {0, 600}}},
    {8,  {{-40, 702},     {-39, 701.95},  {68, 696.6},    {7, 699.65},    {78, 696.1},    {-39, 701.95},   {0, 700}}},
    {9,  {{-312, 815.6},  {547, 772.65},  {547, 772.65},  {56, 797.2},    {156, 792.2},   {156, 792.2},    {0, 800}}},
    {10, {{-116, 905.8},  {313, 884.35},  {205, 889.75},  {73, 896.35},   {235, 888.25},  {0, 900},        {0, 900}}},
    {11, {{80, 996},      {-352, 1017.6}, {-137, 1006.85},{18, 999.1},    {78, 996.1},    {-39, 1001.95},  {0, 1000}}},
    {12, {{-196, 1109.8}, {235, 1088.25}, {342, 1082.9},  {125, 1093.75}, {156, 1092.2},  {39, 1098.05},   {0, 1100}}},
};
// clang-format on

TEST(PresetTest, EveryPositionAndCentValueOfTheSevenTemperaments) {
    for (const PresetRow& row : kPresetTable) {
        for (std::size_t p = 0; p < std::size(kAllPresets); ++p) {
            const Preset preset = kAllPresets[p];
            // Names the pitch class and temperament in a failure message, since the checks below
            // share the same lines for the whole table.
            SCOPED_TRACE("pitch class " + std::to_string(row.pitchClass) + ", preset " +
                         std::string(temperamentName(preset)));
            const int position = presetPosition(preset, row.pitchClass);
            // Positions are whole steps and must match exactly; the cent values are decimal
            // fractions such as 70.65 that binary cannot hold, so the next check allows a few
            // units in the last place.
            EXPECT_EQ(position, row.cells[p].position);
            EXPECT_DOUBLE_EQ(centsOfPosition(row.pitchClass, position), row.cells[p].cents);
            EXPECT_EQ(presetPositions(preset)[row.pitchClass], position);
            // A preset must stay within the travel of a slider. The widest in the table is 587 for
            // C# in just intonation, 29.35 cents below equal temperament.
            EXPECT_GE(position, kSliderMinimumSteps);
            EXPECT_LE(position, kSliderMaximumSteps);
        }
    }
}

TEST(PresetTest, NamesAndPlacesOfTheTemperamentCaption) {
    struct Case {
        Preset preset;
        std::string_view name;
        int left;
    };
    constexpr Case kCases[] = {
        {Preset::pyt, "Pythagoræisk stemning", 664},  {Preset::ren, "Ren stemning", 706},
        {Preset::praet, "Prætoriansk stemning", 670}, {Preset::tolvin, "\"Wohltemperierte\" ", 680},
        {Preset::werck1, "Werckmeister-III", 694},    {Preset::werck3, "Werckmeister-V", 694},
        {Preset::lige, "Ligesvævende stemning", 654},
    };
    // The comparison is exact, so the quotation marks and the trailing space of the
    // "Wohltemperierte" caption count as part of it.
    for (const Case& c : kCases) {
        EXPECT_EQ(temperamentName(c.preset), c.name);
        EXPECT_EQ(temperamentNameLeft(c.preset), c.left);
    }
}

}  // namespace
}  // namespace harmoval
