// The line editor fed any keys: the line never outgrows its limit, the cursor stays on it,
// and each answer tells the truth about what changed, since the screen redraws from it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/line_editor.h"
#include "fuzz_keys.h"

namespace {

using trevant::LineEditor;
using Outcome = LineEditor::Outcome;

void check(bool ok) {
    if (!ok) std::abort();
}

void checkAnswer(const LineEditor& editor, const trevant::Key& key, const LineEditor::Result& r,
                 const std::string& before, std::size_t cursorBefore, bool inserting) {
    const std::string& after = editor.text();
    check(after.size() <= LineEditor::kMaxLength);
    check(editor.cursor() <= after.size());
    check(r.oldLength == before.size());
    switch (r.outcome) {
        case Outcome::Unchanged:
            check(after == before && editor.cursor() == cursorBefore);
            break;
        case Outcome::Moved:
            check(after == before && editor.cursor() != cursorBefore);
            break;
        case Outcome::Refused:
            check(after == before && editor.cursor() == cursorBefore);
            check(before.size() == LineEditor::kMaxLength);
            break;
        case Outcome::Edited:
            // Nothing before `from` changed, so the redraw may start there.
            check(r.from <= before.size() && r.from <= after.size());
            check(after.compare(0, r.from, before, 0, r.from) == 0);
            break;
        case Outcome::Finished:
            check(key.type == trevant::KeyType::Enter && after == before);
            break;
    }
    if (key.type == trevant::KeyType::Character && r.outcome == Outcome::Edited) {
        check(after[cursorBefore] == static_cast<char>(key.ch));
        check(editor.cursor() == cursorBefore + 1);
        // Typed over the character under the cursor, or put in before it.
        const bool over = !inserting && cursorBefore < before.size();
        check(after.size() == before.size() + (over ? 0 : 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LineEditor editor;
    bool inserting = false;
    for (std::size_t i = 0; i < size; ++i) {
        const trevant::Key key = trevant::fuzzing::keyOfByte(data[i]);
        const std::string before = editor.text();
        const std::size_t cursorBefore = editor.cursor();
        const LineEditor::Result result = editor.apply(key);
        checkAnswer(editor, key, result, before, cursorBefore, inserting);
        // The editor starts typing over, and Ins switches; the fuzzer keeps its own count.
        if (key.type == trevant::KeyType::Insert) inserting = !inserting;
    }
    return 0;
}
