// Build-time tool: turns 8x16 PSF console fonts into the code-page-437 glyph table the
// program links in. Usage: font_generator OUTPUT.cpp FONT.psf[.gz]...
// For each code it takes the glyph of the first font whose Unicode table maps that
// code's character (as the program's own code page 437 table gives it), so the first
// font wins and later ones only fill its gaps. Code 0 is drawn blank.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::array<std::uint8_t, 16>;

// Console fonts often file a character under a near twin (the pointers of 10 and 11 as
// the solid triangles, the ohm sign as Greek omega); these are tried after the code's own.
const std::multimap<char32_t, char32_t> kTwins{
    {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x03A9, 0x2126}, {0x00B5, 0x03BC},
    {0x00DF, 0x03B2}, {0x2219, 0x00B7}, {0x00A0, 0x0020}, {0x25A0, 0x25AE},
};

// Characters the screens print; the build fails rather than show them blank.
bool required(int code) {
    return (code >= 0x20 && code <= 0x7E) || code == 186 || code == 187 || code == 188 ||
           code == 200 || code == 201 || code == 205 || code == 234;
}

struct Font {
    std::string name;
    std::vector<Glyph> glyphs;
    std::map<char32_t, int> byChar;  // first glyph that lists the character
};

Bytes readMaybeGzipped(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error(path + ": cannot open");
    Bytes data;
    std::array<std::uint8_t, 65536> chunk{};
    int n = 0;
    while ((n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    const bool failed = n < 0;
    gzclose(file);
    if (failed) throw std::runtime_error(path + ": read error");
    return data;
}

std::uint32_t le32(const Bytes& d, std::size_t at) {
    if (at + 4 > d.size()) throw std::runtime_error("truncated font");
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

std::uint16_t le16(const Bytes& d, std::size_t at) {
    if (at + 2 > d.size()) throw std::runtime_error("truncated font");
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

void readGlyphs(Font& font, const Bytes& d, std::size_t at, std::size_t count) {
    if (at + count * 16 > d.size()) throw std::runtime_error(font.name + ": truncated glyphs");
    for (std::size_t g = 0; g < count; ++g) {
        Glyph glyph{};
        for (int row = 0; row < 16; ++row) glyph[row] = d[at + g * 16 + row];
        font.glyphs.push_back(glyph);
    }
}

void mapChar(Font& font, char32_t ch, int glyph) {
    font.byChar.emplace(ch, glyph);
}

// PSF1 table: per glyph, 16-bit characters, 0xFFFE starting sequences (skipped), 0xFFFF
// ending the glyph's entry.
void readPsf1Table(Font& font, const Bytes& d, std::size_t at) {
    bool inSequence = false;
    for (int glyph = 0; glyph < static_cast<int>(font.glyphs.size()) && at + 2 <= d.size();
         at += 2) {
        const std::uint16_t v = le16(d, at);
        if (v == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (v == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            mapChar(font, v, glyph);
        }
    }
}

// One UTF-8 character at d[at], advancing at; 0 for a malformed one.
char32_t decodeUtf8(const Bytes& d, std::size_t& at) {
    const std::uint8_t lead = d[at++];
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0;
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= d.size() || (d[at] & 0xC0) != 0x80) return 0;
        ch = ch << 6 | (d[at++] & 0x3F);
    }
    return ch;
}

// PSF2 table: per glyph, UTF-8 characters, 0xFE starting sequences, 0xFF ending the entry.
void readPsf2Table(Font& font, const Bytes& d, std::size_t at) {
    bool inSequence = false;
    for (int glyph = 0; glyph < static_cast<int>(font.glyphs.size()) && at < d.size();) {
        if (d[at] == 0xFF) {
            ++glyph, ++at;
            inSequence = false;
        } else if (d[at] == 0xFE) {
            inSequence = true, ++at;
        } else {
            const char32_t ch = decodeUtf8(d, at);
            if (!inSequence && ch != 0) mapChar(font, ch, glyph);
        }
    }
}

Font parsePsf(const std::string& path) {
    const Bytes d = readMaybeGzipped(path);
    Font font{path, {}, {}};
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        if (d[3] != 16) throw std::runtime_error(path + ": not an 8x16 font");
        const std::size_t count = (d[2] & 1) ? 512 : 256;
        readGlyphs(font, d, 4, count);
        if (!(d[2] & 2)) throw std::runtime_error(path + ": no Unicode table");
        readPsf1Table(font, d, 4 + count * 16);
    } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572) {
        const std::uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
        if (le32(d, 20) != 16 || le32(d, 24) != 16 || le32(d, 28) != 8) {
            throw std::runtime_error(path + ": not an 8x16 font");
        }
        readGlyphs(font, d, header, count);
        if (!(flags & 1)) throw std::runtime_error(path + ": no Unicode table");
        readPsf2Table(font, d, header + static_cast<std::size_t>(count) * 16);
    } else {
        throw std::runtime_error(path + ": not a PSF font");
    }
    return font;
}

const Glyph* findGlyph(const std::vector<Font>& fonts, char32_t ch) {
    for (const Font& font : fonts) {
        if (auto it = font.byChar.find(ch); it != font.byChar.end()) {
            return &font.glyphs[it->second];
        }
    }
    return nullptr;
}

const Glyph* glyphForCode(const std::vector<Font>& fonts, int code) {
    const char32_t ch = trevant::cp437ToUnicode(static_cast<std::uint8_t>(code));
    if (const Glyph* g = findGlyph(fonts, ch)) return g;
    auto [twin, end] = kTwins.equal_range(ch);
    for (; twin != end; ++twin) {
        if (const Glyph* g = findGlyph(fonts, twin->second)) return g;
    }
    return nullptr;
}

std::array<Glyph, 256> buildTable(const std::vector<Font>& fonts) {
    std::array<Glyph, 256> table{};
    for (int code = 1; code < 256; ++code) {
        if (const Glyph* g = glyphForCode(fonts, code)) {
            table[code] = *g;
        } else if (required(code)) {
            throw std::runtime_error("no font has a glyph for code " + std::to_string(code));
        } else {
            std::cerr << "font_generator: warning: code " << code << " drawn blank\n";
        }
    }
    return table;
}

void writeSource(const std::string& path, const std::vector<Font>& fonts,
                 const std::array<Glyph, 256>& table) {
    std::ofstream out(path);
    out << "// Generated at build time by font_generator; do not edit. Glyphs from:\n";
    for (const Font& font : fonts) {
        out << "//   " << font.name.substr(font.name.find_last_of('/') + 1) << "\n";
    }
    out << "#include \"console/font.h\"\n\nnamespace trevant {\n\nnamespace {\n\n"
        << "constexpr std::array<Glyph, 256> kGlyphs{{\n";
    char buf[16];
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int row = 0; row < 16; ++row) {
            std::snprintf(buf, sizeof buf, "0x%02X%s", table[code][row], row < 15 ? ", " : "");
            out << buf;
        }
        std::snprintf(
            buf, sizeof buf, "U+%04X",
            static_cast<unsigned>(trevant::cp437ToUnicode(static_cast<std::uint8_t>(code))));
        out << "}},  // " << code << " " << buf << "\n";
    }
    out << "}};\n\n}  // namespace\n\n"
        << "const Glyph& glyphFor(std::uint8_t code) { return kGlyphs[code]; }\n\n"
        << "}  // namespace trevant\n";
    if (!out) throw std::runtime_error(path + ": write error");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: font_generator OUTPUT.cpp FONT.psf[.gz]...\n";
        return 2;
    }
    try {
        std::vector<Font> fonts;
        for (int i = 2; i < argc; ++i) fonts.push_back(parsePsf(argv[i]));
        writeSource(argv[1], fonts, buildTable(fonts));
    } catch (const std::exception& e) {
        std::cerr << "font_generator: " << e.what() << "\n";
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
