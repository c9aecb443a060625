/*
 * Waits for a melody's rendering while the event loop runs on, then hands the finished image to
 * the sound player. play() goes straight to rendered() when the rendering is ready; otherwise it
 * holds the input and lets a timer call poll() until it is. cancel() merely asks the rendering to
 * stop: the wait still ends in poll(), and rendered() reports the outcome. ahead_ and state_ are
 * borrowed, so both objects must outlive the wait.
 */
#include "sonavik/editor/melody_playback.h"

#include <QLabel>
#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "gui/responsive_player.h"
#include "gui/widgets.h"

namespace sonavik::editor {
namespace {

// How often a rendering is looked at: its end starts the sound this much late at most.
constexpr int kPollMs = 1;

}  // namespace

MelodyPlayback::MelodyPlayback(Parts parts) : parts_(std::move(parts)) {
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &MelodyPlayback::poll);
}

MelodyPlayback::~MelodyPlayback() = default;

void MelodyPlayback::play(MelodyAhead& ahead, SynthState& state,
                          std::function<void(Result)> after) {
    ahead_ = &ahead;
    state_ = &state;
    after_ = std::move(after);
    if (ahead.ready()) {
        rendered();
        return;
    }
    if (parts_.rendering)
        parts_.rendering(true);
    hold_ = std::make_unique<gui::InputHold>([this] { cancel(); });
    // poll() overwrites the label with percentages, so its caption and geometry are kept here to
    // be put back afterwards.
    labelCaption_ = parts_.progressLabel.text();
    labelGeometry_ = parts_.progressLabel.geometry();
    // Equal to no percentage, so that the first one is shown even when it is 0.
    shownPercent_ = -1;
    clock_.start();
    poll_.start();
}

void MelodyPlayback::cancel() {
    if (hold_ == nullptr)
        return;
    if (RenderProgress* progress = ahead_->progress())
        progress->cancel();
}

void MelodyPlayback::poll() {
    if (!ahead_->ready()) {
        RenderProgress* progress = ahead_->progress();
        if (progress == nullptr || clock_.elapsed() < kProgressAfterMs)
            return;
        // The cast cuts off decimals: a fraction of 0.429 shows as 42. The label is touched again
        // when the whole number changes.
        const int percent = std::clamp(static_cast<int>(progress->fraction() * 100), 0, 100);
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            gui::setCaption(&parts_.progressLabel, parts_.progressCaption(percent));
        }
        return;
    }
    poll_.stop();
    parts_.progressLabel.setText(labelCaption_);
    parts_.progressLabel.setGeometry(labelGeometry_);
    if (parts_.rendering)
        parts_.rendering(false);
    // Held until the sound has started: the player's hold then keeps what comes next, and what
    // this one held follows in order.
    const std::unique_ptr<gui::InputHold> hold = std::move(hold_);
    rendered();
}

void MelodyPlayback::rendered() {
    // Moved out before anything is reported, so that a callback which calls play() again can set a
    // new after_ without this call clearing it.
    std::function<void(Result)> after = std::move(after_);
    after_ = {};
    std::optional<audio::WavImage> image;
    try {
        image = ahead_->finish(*state_);
    } catch (const std::bad_alloc&) {
        if (after)
            after(Result::outOfMemory);
        return;
    }
    if (!image) {
        if (after)
            after(Result::cancelled);
        return;
    }
    parts_.player.start(std::move(*image).release(), [after = std::move(after)] {
        if (after)
            after(Result::played);
    });
}

}  // namespace sonavik::editor
