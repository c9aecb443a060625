/*
 * Reads scale files line by line into a ScalaScale, writes scales and keyboard mappings, and
 * checks whether a scale fits twelve notes to the octave. readScalaScale takes up to 1000 pitches
 * and any period; the limit to twelve and an octave is applied by twelveNoteCents, which
 * stepsBelowEqualTemperament calls before it rounds. Each pitch keeps its line number, so these
 * later checks can still point at a line of the file. Errors are built in errorAt, which pairs a
 * message with its Danish text.
 */
#include "formats/scala.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "formats/utf8.h"

namespace formats {
namespace {

// A period is an octave when it lies within a millionth of a cent of 1200 cents.
constexpr long double kOctaveCents = 1200.0L;
constexpr long double kOctaveTolerance = 1e-6L;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmedStart(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The leading digits of text, removed from it.
std::string_view takeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Whole numbers of up to 18 digits (a ratio's parts).
std::optional<long long> wholeNumber(std::string_view digits) {
    // Eighteen digits always fit in a long long, whose limit has nineteen, so the result of
    // from_chars needs no check.
    if (digits.empty() || digits.size() > 18)
        return std::nullopt;
    long long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The end of a number: the line ends or blank space or other text follows.
bool endsNumber(std::string_view rest) {
    // Used for the count of notes: "12 notes" and "12!" are accepted, "12.5" and "12x" are not.
    return rest.empty() || isBlank(rest.front()) || rest.front() == '!';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line as UTF-8: as it stands where it is valid UTF-8, else read as Latin-1 (the format allows
// any 8-bit text, and older scales carry their makers' names and comments in Latin-1).
std::string utf8Line(std::string_view line) {
    // Decided for each line alone, so one Latin-1 comment does not change how the other lines are
    // read.
    if (isValidUtf8(line))
        return std::string(line);
    std::string out;
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // Latin-1 values are Unicode code points, and 0x80 to 0xFF need two bytes: E6 becomes
            // C3 A6.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// A comment's or a description's text as one line: line breaks become blanks, so the line reads
// back as written.
std::string oneLine(std::string_view text) {
    std::string line;
    for (const char c : text)
        line += c == '\n' || c == '\r' ? ' ' : c;
    return line;
}

// Fixed-point digits with a decimal point whatever the locale.
std::string fixedText(long double value, int decimals) {
    char text[80];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A value too long for the 80 characters gives "0" and no partial number.
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The pitch written at the start of a pitch line, in cents, or the reason it cannot be read.
std::variant<long double, platform::Message> readPitch(std::string_view line) {
    using platform::literal;
    using platform::phrase;
    // rest is used up from the front as parts are recognised, while line stays whole for quoting
    // in the messages.
    std::string_view rest = trimmedStart(line);
    if (rest.empty())
        return phrase(HS_TEXT("harmoval::core", "linjen er tom, men der skulle stå en tone"));
    // The sign is only noted here, since it is allowed for cents but a minus is refused for a
    // ratio once the notation is known.
    const bool negative = rest.front() == '-';
    if (negative || rest.front() == '+')
        rest.remove_prefix(1);
    const std::string_view whole = takeDigits(rest);
    // "90,225" is 90.225 cents written in a comma locale; read as the format reads it, it would
    // be the ratio 90/1, so it is refused with a message of its own.
    if (!whole.empty() && rest.size() > 1 && rest.front() == ',' && rest[1] >= '0' &&
        rest[1] <= '9') {
        // Cut at the first blank or "!", so the message quotes "90,225" without the text behind
        // it.
        std::string_view number = trimmedStart(line);
        number = number.substr(0, number.find_first_of(" \t!"));
        return phrase(HS_TEXT("harmoval::core", "\"%1\" har decimalkomma; brug decimalpunktum"),
                      {literal(std::string(number))});
    }
    // The point alone makes the number cents: "2.0" is two cents, but "2" is the ratio 2/1, or
    // 1200 cents. Digits may be missing on one side of the point, as in ".5" or "5.", but not on
    // both.
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        const std::string_view fraction = takeDigits(rest);
        // Text after the number is ignored, as the format says, also where it follows at once
        // ("100.0c").
        if ((whole.empty() && fraction.empty()) || whole.size() > 9 || fraction.size() > 30)
            return phrase(HS_TEXT("harmoval::core", "\"%1\" er ikke et tal i cent"),
                          {literal(std::string(trimmedStart(line)))});
        long double cents = 0;
        // At this stage the digits are summed without their sign: "386.314" gives 386, then adds 3
        // tenths, 1 hundredth and 4 thousandths.
        for (const char c : whole)
            cents = cents * 10 + (c - '0');
        long double scale = 1;
        for (const char c : fraction) {
            scale /= 10;
            cents += (c - '0') * scale;
        }
        return negative ? -cents : cents;
    }
    if (negative)
        return phrase(HS_TEXT("harmoval::core", "et forhold kan ikke være negativt"));
    // Not tested until the denominator is read, so "3/x" is reported as a bad ratio and "/2" as
    // neither notation.
    const std::optional<long long> numerator = wholeNumber(whole);
    long long denominator = 1;
    // The slash must follow the digits at once; in "3 /2" the rest counts as text after the
    // number, and the pitch is 3/1.
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
        const std::optional<long long> d = wholeNumber(takeDigits(rest));
        if (!d)
            return phrase(HS_TEXT("harmoval::core", "\"%1\" er ikke et forhold n/d"),
                          {literal(std::string(trimmedStart(line)))});
        denominator = *d;
    }
    if (!numerator)
        return phrase(HS_TEXT("harmoval::core",
                              "\"%1\" er hverken cent (med decimalpunktum) eller et forhold n/d"),
                      {literal(std::string(trimmedStart(line)))});
    // Zero on either side would give log2 an infinite or undefined argument or result.
    if (*numerator == 0 || denominator == 0)
        return phrase(HS_TEXT("harmoval::core", "forholdet %1 er ikke et positivt tal"),
                      {literal(std::to_string(*numerator) + "/" + std::to_string(denominator))});
    // 3/2 gives about 701.955 cents, and a ratio below one gives negative cents, such as -1200 for
    // 1/2.
    return 1200.0L *
           std::log2(static_cast<long double>(*numerator) / static_cast<long double>(denominator));
}

// A reason the scale cannot be read, with its line (0 for the file as a whole).
ScalaError errorAt(int line, platform::Message reason) {
    // The Danish text is made first, because reason is moved away in the next statement.
    std::string danish = platform::danish(reason);
    return ScalaError{line, std::move(danish), std::move(reason)};
}

std::string centsText(long double cents) {
    // The five decimals guarantee a point in the number, without which readPitch would take it for
    // a ratio.
    return " " + fixedText(cents, 5);
}

}  // namespace

std::variant<ScalaScale, ScalaError> readScalaScale(std::string_view bytes) {
    if (bytes.size() > kScalaFileMaxBytes)
        return errorAt(
            0, platform::phrase(HS_TEXT("harmoval::core",
                                        "filen er større end %1 kB og er ikke en "
                                        "skala med 12 toner"),
                                {platform::literal(std::to_string(kScalaFileMaxBytes / 1024))}));
    ScalaScale scale;
    // Says what the next line that is not a comment must hold. It only moves forward, from
    // description to count to pitches.
    enum class Next { kDescription, kCount, kPitch } next = Next::kDescription;
    long long count = 0;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        ++lineNumber;
        // Lines end in LF, CRLF or a lone CR.
        std::size_t end = bytes.find_first_of("\r\n", at);
        // The last line need not have a line end.
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view raw = bytes.substr(at, end - at);
        // CRLF is skipped as one line end, so it does not produce an empty line and shift the line
        // numbers. After a last line without an end, at passes the size and the loop stops.
        at = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        // A byte-order mark may stand before any line up to the description (files joined by
        // editors that write one).
        if (next == Next::kDescription && raw.starts_with(kByteOrderMark))
            raw.remove_prefix(kByteOrderMark.size());
        // line is a view into text, so both live for one turn of the loop; what is kept in scale
        // is copied.
        const std::string text = utf8Line(raw);
        const std::string_view line = text;
        // Only "!" in the first column makes a comment. Comments are counted in lineNumber all the
        // same.
        if (line.starts_with('!'))
            continue;
        switch (next) {
            case Next::kDescription:
                // An empty line is a valid description, whereas an empty line where the count or a
                // pitch is due is an error.
                scale.description = std::string(line);
                next = Next::kCount;
                break;
            case Next::kCount: {
                std::string_view rest = trimmedStart(line);
                // takeDigits shortens rest, and endsNumber then looks at what follows the digits.
                const std::optional<long long> n = wholeNumber(takeDigits(rest));
                if (!n || !endsNumber(rest))
                    return errorAt(
                        lineNumber,
                        platform::phrase(HS_TEXT("harmoval::core", "\"%1\" er ikke et antal toner"),
                                         {platform::literal(std::string(trimmedStart(line)))}));
                count = *n;
                scale.countLine = lineNumber;
                // A scale without pitches is complete here; waiting for a pitch would end in the
                // error for a file that stops early.
                if (count == 0)
                    return scale;
                if (count > 1000)
                    return errorAt(lineNumber,
                                   platform::phrase(HS_TEXT("harmoval::core",
                                                            "skalaen har %1 toner; der kan højst "
                                                            "være 1000"),
                                                    {platform::literal(std::to_string(count))}));
                next = Next::kPitch;
                break;
            }
            case Next::kPitch: {
                const std::variant<long double, platform::Message> pitch = readPitch(line);
                if (const auto* problem = std::get_if<platform::Message>(&pitch))
                    return errorAt(lineNumber, *problem);
                scale.pitches.push_back({std::get<long double>(pitch), lineNumber});
                // Reading stops at the announced number of pitches, so anything after the last one
                // is ignored, whatever it holds.
                if (static_cast<long long>(scale.pitches.size()) == count)
                    return scale;
                break;
            }
        }
    }
    // A complete scale returns from inside the loop, so getting here means the file ended early;
    // next tells which part was still due.
    if (next == Next::kDescription)
        return errorAt(0, platform::phrase(HS_TEXT("harmoval::core",
                                                   "filen har hverken beskrivelse eller toner")));
    if (next == Next::kCount)
        return errorAt(
            0, platform::phrase(HS_TEXT("harmoval::core", "filen slutter før antallet af toner")));
    return errorAt(0,
                   platform::phrase(HS_TEXT("harmoval::core", "filen slutter efter %1 af %2 toner"),
                                    {platform::literal(std::to_string(scale.pitches.size())),
                                     platform::literal(std::to_string(count))}));
}

std::string scalaDescriptionLine(std::string_view description) {
    const std::string line = oneLine(description);
    // A description starting with "!" would be read back as a comment, and the count line would
    // then be taken for the description. "!!Test" becomes "Test", and a line of only "!" becomes
    // empty.
    const std::size_t start = line.find_first_not_of('!');
    return start == std::string::npos ? std::string() : line.substr(start);
}

std::string writeScalaScale(std::string_view fileName, std::string_view description,
                            const std::array<long double, 11>& cents) {
    std::string out =
        "! " + oneLine(fileName) + "\n!\n" + scalaDescriptionLine(description) + "\n 12\n!\n";
    // These eleven pitches and the octave below make up the 12 announced above. The unison is not
    // written.
    for (const long double c : cents)
        out += centsText(c) + "\n";
    // Written as a ratio, which reads back as exactly 1200 cents and so passes the octave test of
    // twelveNoteCents.
    out += " 2/1\n";
    return out;
}

std::string writeScalaKeyboardMapping(std::string_view fileName, long double referenceHz) {
    std::string out = "! " + oneLine(fileName) + "\n";
    out += "! Size of map:\n12\n";
    out += "! First MIDI note number to retune:\n0\n";
    out += "! Last MIDI note number to retune:\n127\n";
    out += "! Middle note where the first entry of the mapping is mapped to:\n60\n";
    // The same key as the middle note, so referenceHz is the frequency of scale degree 0 on key
    // 60.
    out += "! Reference note for which frequency is given:\n60\n";
    out += "! Frequency to tune the above note to (floating point e.g. 440.0):\n";
    out += fixedText(referenceHz, 6) + "\n";
    out += "! Scale degree to consider as formal octave:\n12\n";
    out += "! Mapping.\n";
    // Each key of the octave gets the scale degree of its own number, with none skipped or
    // doubled.
    for (int degree = 0; degree < 12; ++degree)
        out += std::to_string(degree) + "\n";
    return out;
}

std::variant<std::array<long double, 11>, ScalaError> twelveNoteCents(const ScalaScale& scale) {
    // The period counts as one of the twelve. An empty scale is turned away here too, so back()
    // below has an element to return.
    if (scale.pitches.size() != 12) {
        return errorAt(scale.countLine,
                       platform::phrase(HS_TEXT("harmoval::core",
                                                "skalaen har %1 toner pr. periode; Harmoval kan "
                                                "kun bruge 12"),
                                        {platform::literal(std::to_string(scale.pitches.size()))}));
    }
    const ScalaPitch& period = scale.pitches.back();
    if (std::fabs(period.cents - kOctaveCents) > kOctaveTolerance)
        return errorAt(period.line,
                       platform::phrase(HS_TEXT(
                           "harmoval::core", "perioden er ikke en oktav (2/1 eller 1200.0 cent)")));
    std::array<long double, 11> cents{};
    // The period is left out, so cents[0] is the first note above the unison and cents[10] the
    // eleventh.
    for (std::size_t i = 0; i < 11; ++i)
        cents[i] = scale.pitches[i].cents;
    return cents;
}

std::variant<std::array<int, 11>, ScalaError> stepsBelowEqualTemperament(const ScalaScale& scale,
                                                                         int maxSteps) {
    const auto cents = twelveNoteCents(scale);
    if (const auto* error = std::get_if<ScalaError>(&cents))
        return *error;
    std::array<int, 11> steps{};
    for (std::size_t i = 0; i < 11; ++i) {
        // A step is a twentieth of a cent, positive when the note lies below equal temperament. A
        // fourth note at 386.314 cents gives (400 - 386.314) * 20 = 273.72, which rounds to 274; a
        // seventh at 701.955 gives -39.
        const long double below = (static_cast<long double>(i + 1) * 100 -
                                   std::get<std::array<long double, 11>>(cents)[i]) *
                                  20;
        // Checked before rounding, so no value outside int's range is ever converted.
        if (!(std::fabs(below) <= maxSteps + 0.5L) || std::abs(std::lrint(below)) > maxSteps)
            return errorAt(scale.pitches[i].line,
                           platform::phrase(HS_TEXT("harmoval::core",
                                                    "tone %1 ligger mere end %2 cent fra den "
                                                    "ligesvævende stemning"),
                                            {platform::literal(std::to_string(i + 1)),
                                             platform::literal(std::to_string(maxSteps / 20))}));
        // The limit was tested on this same rounded value, so a result within half a step above
        // maxSteps is kept only if it rounds down to it.
        steps[i] = static_cast<int>(std::lrint(below));
    }
    return steps;
}

}  // namespace formats
