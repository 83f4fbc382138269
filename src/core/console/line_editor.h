#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

namespace trevant {

// The text of one line being typed, its cursor and the insert state, with no notion of
// the screen: ScreenServices feeds it keys and redraws what the answer says changed.
// Overwrite is the state each line starts in; Ins toggles it.
class LineEditor {
public:
    static constexpr std::size_t kMaxLength = 255;

    enum class Outcome {
        Unchanged,  // nothing to redraw (a key with no effect here)
        Moved,      // only the cursor moved
        Edited,     // text from `from` on changed
        Refused,    // the line is full: beep and ignore the key
        Finished,   // Enter
    };
    struct Result {
        Outcome outcome = Outcome::Unchanged;
        std::size_t from = 0;       // first offset whose character changed
        std::size_t oldLength = 0;  // the length before the key
    };

    // Break and the end of input are not editing keys; they come back Unchanged.
    Result apply(const Key& key);

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }

private:
    Result type(std::uint8_t ch);
    Result erase(std::size_t at);
    Result moveTo(std::size_t offset);

    std::string text_;
    std::size_t cursor_ = 0;
    bool insert_ = false;
};

}  // namespace trevant
