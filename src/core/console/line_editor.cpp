#include "console/line_editor.h"

namespace trevant {

LineEditor::Result LineEditor::apply(const Key& key) {
    const std::size_t length = text_.size();
    switch (key.type) {
        case KeyType::Character:
            return type(key.ch);
        case KeyType::Backspace:
            if (cursor_ == 0) return {Outcome::Unchanged, 0, length};
            --cursor_;
            return erase(cursor_);
        case KeyType::Delete:
            return erase(cursor_);
        case KeyType::Left:
            return moveTo(cursor_ == 0 ? 0 : cursor_ - 1);
        case KeyType::Right:
            return moveTo(cursor_ < length ? cursor_ + 1 : length);
        case KeyType::Home:
            return moveTo(0);
        case KeyType::End:
            return moveTo(length);
        case KeyType::Escape:
            text_.clear();
            cursor_ = 0;
            return {Outcome::Edited, 0, length};
        case KeyType::Insert:
            insert_ = !insert_;
            return {Outcome::Unchanged, 0, length};
        case KeyType::Enter:
            return {Outcome::Finished, 0, length};
        case KeyType::Break:
        case KeyType::EndOfInput:
            break;
    }
    return {Outcome::Unchanged, 0, length};
}

LineEditor::Result LineEditor::type(std::uint8_t ch) {
    const std::size_t length = text_.size();
    const char c = static_cast<char>(ch);
    if (!insert_ && cursor_ < length) {
        text_[cursor_] = c;
    } else if (length >= kMaxLength) {
        return {Outcome::Refused, cursor_, length};
    } else {
        text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
    }
    return {Outcome::Edited, cursor_++, length};
}

LineEditor::Result LineEditor::erase(std::size_t at) {
    const std::size_t length = text_.size();
    if (at >= length) return {Outcome::Unchanged, at, length};  // Del past the last character
    text_.erase(at, 1);
    return {Outcome::Edited, at, length};
}

LineEditor::Result LineEditor::moveTo(std::size_t offset) {
    const std::size_t length = text_.size();
    const bool moved = offset != cursor_;
    cursor_ = offset;
    return {moved ? Outcome::Moved : Outcome::Unchanged, offset, length};
}

}  // namespace trevant
