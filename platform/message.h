#pragma once

#include <string>
#include <vector>

// A text for the pupil as the core says it, before it is put in words: a Danish template with
// %1 ... %9 and its arguments. An argument is a text of its own (a fixed text is a template
// without arguments) or a literal part (what the pupil typed, a figure), which stays as it is in
// every language. The core puts a message in Danish (danish); a window puts it in the user's
// language by looking each template up as it stands (gui::translated), so each template is
// written once, where the core composes it.
namespace platform {

struct Message {
    const char* source = nullptr;  // the Danish template; none for a literal part
    std::string literal;
    std::vector<Message> arguments;
    bool operator==(const Message&) const;
};

// A template (a string literal, marked with HS_TEXT) and its arguments.
Message phrase(const char* source, std::vector<Message> arguments = {});
// A part that is shown as it stands.
Message literal(std::string text);

// The message in Danish: each %1 ... %9 of a template replaced by its argument, in one pass, so
// that an argument holding a % stays as it is; a placeholder without an argument stays too.
std::string danish(const Message& message);

}  // namespace platform

// Marks a template for Qt's lupdate in the context where the windows look it up
// (lupdate -tr-function-alias QT_TRANSLATE_NOOP+=HS_TEXT); the core, which knows no Qt, keeps the
// text as it stands.
#define HS_TEXT(context, text) text
