#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trevant::testing {

// An S-expression as KiCad's files write them: a list of atoms and lists; a quoted
// string is an atom with its quotes and escapes taken off.
struct Sexpr {
    std::string atom;
    std::vector<Sexpr> items;
    bool list = false;

    // The list's first atom: "symbol" for (symbol ...).
    const std::string& head() const;
    // The atom at `index` of a list, or "" past its end or where a list stands.
    const std::string& at(std::size_t index) const;
    // The first of its lists headed `name`, or nothing.
    const Sexpr* child(std::string_view name) const;
    std::vector<const Sexpr*> children(std::string_view name) const;
};

// Every top-level form of `text` as the items of one list; empty where the text does not
// parse (a parenthesis unbalanced).
Sexpr parseSexpr(std::string_view text);

}  // namespace trevant::testing
