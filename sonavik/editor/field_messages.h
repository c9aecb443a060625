#pragma once

#include <string>
#include <string_view>

#include "platform/message.h"
#include "sonavik/engine/refresh.h"

namespace sonavik::editor {

// The pupil's message for a field whose text did not convert: which field, what it must hold,
// and the text as typed, e.g. «Starttiden for tone 1 skal være et helt tal: "12a" er ikke et
// gyldigt heltal.» Real-number fields mention that a point and the user's separator both work. A
// text of more than 24 characters is quoted by its first 24 and "…". An empty (or blank) field is
// called empty, and a whole number beyond the 32-bit range too large or too small, with the range.
platform::Message fieldError(const FieldError& error, std::string_view decimalSeparator);
// The same in Danish.
std::string fieldErrorMessage(const FieldError& error, std::string_view decimalSeparator);

// The pupil's message when a melody is too large to compute in the memory there is.
inline constexpr std::string_view kOutOfMemoryMessage =
    "Der er ikke hukommelse nok til at beregne melodien.";

}  // namespace sonavik::editor
