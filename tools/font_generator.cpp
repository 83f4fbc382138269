// Build-time tool: turns 8x16 PSF console fonts into the code-page-437 glyph table the
// program links in. Usage: font_generator OUTPUT.cpp FONT.psf[.gz]...
// For each code it takes the glyph of the first font whose Unicode table maps that
// code's character, so the first font wins and later ones only fill its gaps.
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

namespace {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::array<std::uint8_t, 16>;

// Code page 437 as Unicode, with the graphic characters of the control codes. Code 0 is
// drawn blank whatever the font holds.
constexpr std::array<char32_t, 256> kCp437{
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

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
    const char32_t ch = kCp437[code];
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
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(kCp437[code]));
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
