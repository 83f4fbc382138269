#include "support/sexpr.h"

#include <cctype>
#include <utility>

namespace trevant::testing {

namespace {

const std::string kNone;

struct Reader {
    std::string_view text;
    std::size_t at = 0;

    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    std::string quoted() {
        std::string out;
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size()) ++at;
            out += text[at];
        }
        ++at;
        return out;
    }
    bool item(Sexpr& out);
};

bool Reader::item(Sexpr& out) {
    skipSpace();
    if (at >= text.size() || text[at] == ')') return false;
    if (text[at] == '"') {
        out.atom = quoted();
        return true;
    }
    if (text[at] != '(') {
        const std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) &&
               text[at] != '(' && text[at] != ')')
            ++at;
        out.atom = std::string(text.substr(start, at - start));
        return true;
    }
    ++at;
    out.list = true;
    Sexpr child;
    while (item(child)) out.items.push_back(std::exchange(child, {}));
    if (at >= text.size()) return false;
    ++at;  // ')'
    return true;
}

}  // namespace

const std::string& Sexpr::head() const {
    return at(0);
}

const std::string& Sexpr::at(std::size_t index) const {
    return index < items.size() && !items[index].list ? items[index].atom : kNone;
}

const Sexpr* Sexpr::child(std::string_view name) const {
    for (const Sexpr& item : items) {
        if (item.list && item.head() == name) return &item;
    }
    return nullptr;
}

std::vector<const Sexpr*> Sexpr::children(std::string_view name) const {
    std::vector<const Sexpr*> found;
    for (const Sexpr& item : items) {
        if (item.list && item.head() == name) found.push_back(&item);
    }
    return found;
}

Sexpr parseSexpr(std::string_view text) {
    Reader reader{text};
    Sexpr all;
    all.list = true;
    Sexpr form;
    while (reader.item(form)) all.items.push_back(std::exchange(form, {}));
    reader.skipSpace();
    if (reader.at < text.size()) return {};
    return all;
}

}  // namespace trevant::testing
