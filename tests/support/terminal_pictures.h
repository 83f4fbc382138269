#pragma once

// Test oracles for the pictures the terminal front end sends: a sixel decoder and a kitty
// graphics decoder, each turning the bytes back into colour numbers 0-15.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/palette.h"
#include "support/png_reader.h"

namespace trevant::testing {

// A decoded picture: colour numbers row by row, -1 where no pixel was painted or its
// colour is no palette colour.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<int> indices;
    int at(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
};

// The palette colour `rgb` stands for, allowing the rounding of whole percents; -1 when
// none is that close.
inline int paletteIndexOf(Rgb rgb) {
    for (int c = 0; c < 16; ++c) {
        const Rgb& p = kPalette[static_cast<std::size_t>(c)];
        if (std::abs(p.r - rgb.r) <= 2 && std::abs(p.g - rgb.g) <= 2 && std::abs(p.b - rgb.b) <= 2)
            return c;
    }
    return -1;
}

// A sixel image (DCS ... q ... ST) decoded as a VT340 paints it: colour registers given
// in RGB percents, sixels painted into a canvas of the raster size (grown if they reach
// past it), later sixels over earlier ones. Throws std::runtime_error on anything it does
// not know.
struct SixelImage {
    DecodedPicture picture;
    std::map<int, Rgb> registers;
    std::string parameters;  // between ESC P and q
};

inline SixelImage decodeSixel(std::string_view bytes) {
    std::size_t start = bytes.find("\x1bP");
    if (start == std::string_view::npos) throw std::runtime_error("no DCS");
    std::size_t q = bytes.find('q', start);
    std::size_t end = bytes.find("\x1b\\", start);
    if (q == std::string_view::npos || end == std::string_view::npos || q > end)
        throw std::runtime_error("no sixel image");
    SixelImage out;
    out.parameters = std::string(bytes.substr(start + 2, q - start - 2));
    std::string_view body = bytes.substr(q + 1, end - q - 1);
    std::size_t i = 0;
    auto number = [&] {
        int n = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') n = n * 10 + (body[i++] - '0');
        return n;
    };
    auto numbers = [&] {
        std::vector<int> list{number()};
        while (i < body.size() && body[i] == ';') {
            ++i;
            list.push_back(number());
        }
        return list;
    };
    DecodedPicture& pic = out.picture;
    auto grow = [&](int w, int h) {
        if (w <= pic.width && h <= pic.height) return;
        DecodedPicture bigger{std::max(w, pic.width), std::max(h, pic.height), {}};
        bigger.indices.assign(static_cast<std::size_t>(bigger.width * bigger.height), -1);
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                bigger.indices[static_cast<std::size_t>(y * bigger.width + x)] = pic.at(x, y);
        pic = std::move(bigger);
    };
    int x = 0, band = 0, color = 0;
    auto paint = [&](char ch, int count) {
        int bits = ch - '?';
        grow(x + count, band * 6 + 6);
        auto reg = out.registers.find(color);
        int index = reg == out.registers.end() ? -1 : paletteIndexOf(reg->second);
        for (int n = 0; n < count; ++n, ++x)
            for (int bit = 0; bit < 6; ++bit)
                if (bits & (1 << bit))
                    pic.indices[static_cast<std::size_t>((band * 6 + bit) * pic.width + x)] = index;
    };
    while (i < body.size()) {
        char c = body[i];
        if (c == '"') {
            ++i;
            std::vector<int> raster = numbers();
            if (raster.size() >= 4) grow(raster[2], raster[3]);
        } else if (c == '#') {
            ++i;
            std::vector<int> reg = numbers();
            color = reg[0];
            if (reg.size() == 1) continue;
            if (reg.size() != 5 || reg[1] != 2) throw std::runtime_error("not an RGB register");
            auto level = [](int percent) {
                return static_cast<std::uint8_t>((percent * 255 + 50) / 100);
            };
            out.registers[color] = Rgb{level(reg[2]), level(reg[3]), level(reg[4])};
        } else if (c == '!') {
            ++i;
            int count = number();
            if (i >= body.size()) throw std::runtime_error("repeat without a sixel");
            paint(body[i++], count);
        } else if (c == '$') {
            ++i;
            x = 0;
        } else if (c == '-') {
            ++i;
            x = 0;
            ++band;
        } else if (c >= '?' && c <= '~') {
            paint(body[i++], 1);
        } else {
            throw std::runtime_error(std::string("unexpected byte in sixels: ") + c);
        }
    }
    return out;
}

// A kitty graphics image: the keys of its first command and the payload of all its
// chunks, base64-decoded.
struct KittyImage {
    std::map<std::string, std::string> keys;
    std::vector<std::string> chunkKeys;   // every chunk's control part, in order
    std::vector<std::size_t> chunkSizes;  // every chunk's base64 length
    std::vector<std::uint8_t> payload;
};

inline std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=')
            break;
        else
            throw std::runtime_error("not base64");
        acc = acc << 6 | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return out;
}

// The first image transmitted in `bytes` ("a=T" or "a=t" and the chunks that follow it,
// up to the one with m=0).
inline KittyImage decodeKitty(std::string_view bytes) {
    KittyImage out;
    bool started = false;
    std::size_t at = 0;
    while ((at = bytes.find("\x1b_G", at)) != std::string_view::npos) {
        std::size_t end = bytes.find("\x1b\\", at);
        if (end == std::string_view::npos) throw std::runtime_error("unterminated command");
        std::string_view command = bytes.substr(at + 3, end - at - 3);
        at = end + 2;
        std::size_t semicolon = command.find(';');
        std::string_view control = command.substr(0, semicolon);
        std::string_view data =
            semicolon == std::string_view::npos ? "" : command.substr(semicolon + 1);
        std::map<std::string, std::string> keys;
        for (std::size_t from = 0; from <= control.size();) {
            std::size_t comma = std::min(control.find(',', from), control.size());
            std::string_view field = control.substr(from, comma - from);
            std::size_t eq = field.find('=');
            if (eq != std::string_view::npos)
                keys[std::string(field.substr(0, eq))] = std::string(field.substr(eq + 1));
            from = comma + 1;
        }
        if (!started) {
            if (keys["a"] != "T" && keys["a"] != "t") continue;
            started = true;
            out.keys = keys;
        }
        out.chunkKeys.emplace_back(control);
        out.chunkSizes.push_back(data.size());
        std::vector<std::uint8_t> piece = decodeBase64(data);
        out.payload.insert(out.payload.end(), piece.begin(), piece.end());
        if (keys["m"] != "1") return out;
    }
    throw std::runtime_error(started ? "image never finished" : "no kitty image");
}

// A kitty image's PNG payload as colour numbers.
inline DecodedPicture kittyPicture(const KittyImage& image) {
    if (image.keys.count("f") == 0 || image.keys.at("f") != "100")
        throw std::runtime_error("not a PNG image");
    IndexedImage png = readIndexedPng(std::span<const std::uint8_t>(image.payload));
    DecodedPicture out{png.width, png.height, {}};
    for (std::uint8_t index : png.indices)
        out.indices.push_back(index < png.palette.size() ? paletteIndexOf(png.palette[index]) : -1);
    return out;
}

}  // namespace trevant::testing
