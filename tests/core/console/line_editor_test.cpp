#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace trevant {
namespace {

using Outcome = LineEditor::Outcome;

Key k(KeyType t) {
    return Key::of(t);
}

LineEditor typed(std::string_view text) {
    LineEditor editor;
    for (char c : text) editor.apply(Key::character(static_cast<std::uint8_t>(c)));
    return editor;
}

void press(LineEditor& editor, std::initializer_list<KeyType> keys) {
    for (KeyType t : keys) editor.apply(k(t));
}

TEST(LineEditor, TypingAppendsAndMovesTheCursor) {
    LineEditor editor = typed("abc");
    EXPECT_EQ(editor.text(), "abc");
    EXPECT_EQ(editor.cursor(), 3u);
}

TEST(LineEditor, OverwriteIsTheDefaultAndInsToggles) {
    LineEditor editor = typed("abc");
    press(editor, {KeyType::Home});
    editor.apply(Key::character('X'));
    EXPECT_EQ(editor.text(), "Xbc");
    press(editor, {KeyType::Insert});
    editor.apply(Key::character('Y'));
    EXPECT_EQ(editor.text(), "XYbc");
    EXPECT_EQ(editor.cursor(), 2u);
    press(editor, {KeyType::Insert});
    editor.apply(Key::character('Z'));
    EXPECT_EQ(editor.text(), "XYZc");
}

TEST(LineEditor, CursorKeysStayWithinTheLine) {
    LineEditor editor = typed("abc");
    press(editor, {KeyType::Right});
    EXPECT_EQ(editor.cursor(), 3u);
    press(editor, {KeyType::Left, KeyType::Left});
    EXPECT_EQ(editor.cursor(), 1u);
    press(editor, {KeyType::Home, KeyType::Left});
    EXPECT_EQ(editor.cursor(), 0u);
    press(editor, {KeyType::End});
    EXPECT_EQ(editor.cursor(), 3u);
    EXPECT_EQ(editor.text(), "abc");
}

TEST(LineEditor, BackspaceRemovesTheCharacterBeforeTheCursor) {
    LineEditor editor = typed("abcd");
    press(editor, {KeyType::Left, KeyType::Backspace});
    EXPECT_EQ(editor.text(), "abd");
    EXPECT_EQ(editor.cursor(), 2u);
    press(editor, {KeyType::Home});
    EXPECT_EQ(editor.apply(k(KeyType::Backspace)).outcome, Outcome::Unchanged);
    EXPECT_EQ(editor.text(), "abd");
}

TEST(LineEditor, DelRemovesTheCharacterUnderTheCursor) {
    LineEditor editor = typed("abcd");
    press(editor, {KeyType::Home, KeyType::Right, KeyType::Delete});
    EXPECT_EQ(editor.text(), "acd");
    EXPECT_EQ(editor.cursor(), 1u);
    press(editor, {KeyType::End});
    EXPECT_EQ(editor.apply(k(KeyType::Delete)).outcome, Outcome::Unchanged);
    EXPECT_EQ(editor.text(), "acd");
}

TEST(LineEditor, EscErasesTheWholeLine) {
    LineEditor editor = typed("abcd");
    press(editor, {KeyType::Left});
    const LineEditor::Result r = editor.apply(k(KeyType::Escape));
    EXPECT_EQ(r.outcome, Outcome::Edited);
    EXPECT_EQ(r.from, 0u);
    EXPECT_EQ(r.oldLength, 4u);
    EXPECT_EQ(editor.text(), "");
    EXPECT_EQ(editor.cursor(), 0u);
}

TEST(LineEditor, ReportsWhereTheTextChanged) {
    LineEditor editor = typed("abcd");
    press(editor, {KeyType::Home, KeyType::Right});
    const LineEditor::Result r = editor.apply(k(KeyType::Delete));
    EXPECT_EQ(r.outcome, Outcome::Edited);
    EXPECT_EQ(r.from, 1u);
    EXPECT_EQ(r.oldLength, 4u);
    EXPECT_EQ(editor.apply(k(KeyType::Right)).outcome, Outcome::Moved);
    EXPECT_EQ(editor.apply(k(KeyType::Enter)).outcome, Outcome::Finished);
}

TEST(LineEditor, HoldsAtMost255Characters) {
    LineEditor editor = typed(std::string(255, 'a'));
    EXPECT_EQ(editor.apply(Key::character('b')).outcome, Outcome::Refused);
    EXPECT_EQ(editor.text(), std::string(255, 'a'));
    // Overwriting inside a full line does not lengthen it, so it is allowed ...
    press(editor, {KeyType::Home});
    EXPECT_EQ(editor.apply(Key::character('b')).outcome, Outcome::Edited);
    // ... but inserting is not.
    press(editor, {KeyType::Insert});
    EXPECT_EQ(editor.apply(Key::character('c')).outcome, Outcome::Refused);
    EXPECT_EQ(editor.text(), "b" + std::string(254, 'a'));
}

TEST(LineEditor, KeepsItsInvariantsUnderAnyKeys) {
    const KeyType keys[] = {KeyType::Character, KeyType::Character, KeyType::Character,
                            KeyType::Backspace, KeyType::Delete,    KeyType::Left,
                            KeyType::Right,     KeyType::Home,      KeyType::End,
                            KeyType::Insert,    KeyType::Escape};
    LineEditor editor;
    unsigned state = 7;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        const KeyType t = keys[(state >> 16) % std::size(keys)];
        editor.apply(t == KeyType::Character ? Key::character('a' + (state >> 8) % 26) : k(t));
        ASSERT_LE(editor.text().size(), LineEditor::kMaxLength);
        ASSERT_LE(editor.cursor(), editor.text().size());
    }
}

}  // namespace
}  // namespace trevant
