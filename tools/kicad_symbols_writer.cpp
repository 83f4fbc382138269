// Copies symbols of KiCad's standard library (the kicad-symbols package) into a C++ source,
// so that a KiCad schematic the program writes can carry them, as KiCad's files do:
//
//   kicad_symbols_writer OUTPUT.cpp LIBRARY_DIR Device:R power:GND ...
//
// Each symbol is its library's top-level "(symbol NAME ...)" form, renamed "LIB:NAME" as a
// schematic's lib_symbols section names it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The end of the form that opens at `open`, strings (with their escapes) skipped.
std::size_t formEnd(const std::string& text, std::size_t open) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') ++i;
            if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string::npos;
}

bool symbolText(const std::string& dir, const std::string& id, std::string& out) {
    const std::size_t colon = id.find(':');
    const std::string library = id.substr(0, colon), name = id.substr(colon + 1);
    std::ifstream in(dir + "/" + library + ".kicad_sym");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::string head = "\n  (symbol \"" + name + "\"";
    const std::size_t at = all.find(head);
    if (!in || at == std::string::npos) return false;
    const std::size_t end = formEnd(all, at + 3);
    if (end == std::string::npos) return false;
    out = "(symbol \"" + id + "\"" + all.substr(at + head.size(), end - at - head.size());
    return out.find("(extends ") == std::string::npos;  // every symbol used is a base symbol
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: kicad_symbols_writer OUTPUT.cpp LIBRARY_DIR LIB:NAME...\n";
        return 2;
    }
    std::string source =
        "// Written by tools/kicad_symbols_writer.cpp from KiCad's standard library.\n"
        "#include \"circuit/kicad_library.h\"\n\nnamespace trevant {\n\n"
        "std::string_view librarySymbol(std::string_view id) {\n";
    for (int i = 3; i < argc; ++i) {
        std::string text;
        if (!symbolText(argv[2], argv[i], text)) {
            std::cerr << "kicad_symbols_writer: no base symbol " << argv[i] << " in " << argv[2]
                      << " (install Debian's kicad-symbols)\n";
            return 1;
        }
        source += "    if (id == \"" + std::string(argv[i]) + "\") return R\"kicad(" + text +
                  ")kicad\";\n";
    }
    source += "    return {};\n}\n\n}  // namespace trevant\n";
    std::ofstream out(argv[1]);
    out << source;
    return out ? 0 : 1;
}
