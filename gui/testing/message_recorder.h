#pragma once

#include <QString>
#include <vector>

#include "gui/messages.h"

namespace gui::testing {

// A message as Messages::show would have shown it.
struct RecordedMessage {
    QString title;
    QString text;
};

// Records, in order, what a window's Messages would have shown in its modal box. It must
// outlive the Messages it is attached to (or the window that owns them).
class MessageRecorder {
  public:
    void attach(gui::Messages& messages) {
        messages.setRecorder([this](const QString& title, const QString& text) {
            messages_.push_back({title, text});
        });
    }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

  private:
    std::vector<RecordedMessage> messages_;
};

}  // namespace gui::testing
