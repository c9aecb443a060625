#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "platform/message.h"

// The windows' texts in the user's language. Danish is the source language: a window's own texts
// go through tr(), and the texts the core libraries make (which know no Qt and speak Danish)
// through coreText, at the place where the window shows them.
namespace gui {

// A Danish text from the core in the user's language. A fixed text ("Pythagoræisk") is looked
// up in context as it stands. A text the core composed from parts ("Du hører en D-durtreklang,
// med REN terts og REN kvint") is matched against the Danish templates of the context, in order
// ("Du hører en %1-durtreklang, med REN terts og REN kvint"); the first that matches gives the
// translated template, and its arguments are translated in their turn ("Tone 3" inside a
// message). Where the context has no translation the text comes back exactly as it was, so a
// Danish window shows every character the core made. The templates are marked for lupdate with
// QT_TRANSLATE_NOOP in the context given.
QString coreText(const char* context, std::string_view text,
                 std::span<const char* const> templates = {});

// A message of the core in the user's language: each template looked up in context as it stands
// (the windows' .ts files hold them under the context the core marks them with), each argument
// put in words in its turn, literal parts left as they are. A template without a translation
// stays Danish, so a Danish window shows exactly what platform::danish makes of the message.
QString translated(const char* context, const platform::Message& message);

}  // namespace gui
