/*
 * Builds message trees and flattens them to Danish depth first, a null source marking a leaf that
 * yields its literal.
 */
#include "platform/message.h"

#include <cstring>
#include <utility>

namespace platform {

bool Message::operator==(const Message& other) const {
    // Templates compare by text, not address; strcmp must not get a null, so a null source equals
    // only another null.
    const bool sameSource = source == nullptr || other.source == nullptr
                                ? source == other.source
                                : std::strcmp(source, other.source) == 0;
    return sameSource && literal == other.literal && arguments == other.arguments;
}

Message phrase(const char* source, std::vector<Message> arguments) {
    return Message{source, {}, std::move(arguments)};
}

Message literal(std::string text) {
    return Message{nullptr, std::move(text), {}};
}

std::string danish(const Message& message) {
    if (message.source == nullptr)
        return message.literal;
    std::string result;
    for (const char* at = message.source; *at != '\0'; ++at) {
        // Reading at[1] stays in bounds, since it is at worst the terminator; "%2" gives index 1.
        const std::size_t index = static_cast<std::size_t>(at[1] - '1');
        if (at[0] == '%' && at[1] >= '1' && at[1] <= '9' && index < message.arguments.size()) {
            result += danish(message.arguments[index]);
            // Moves onto the digit, which the loop's own step then passes.
            ++at;
        } else {
            result += *at;
        }
    }
    return result;
}

}  // namespace platform
