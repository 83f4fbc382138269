// The key decoder fed a byte stream in pieces: however the stream is split, the same keys
// come out, since a terminal may deliver any number of bytes at a time. The first input
// byte says how many of the following bytes are piece lengths; the rest is the stream.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

using trevant::Key;
using trevant::KeyDecoder;

std::vector<Key> drain(KeyDecoder& decoder, std::vector<Key> keys = {}) {
    while (auto key = decoder.next()) keys.push_back(*key);
    return keys;
}

std::vector<Key> inPieces(std::string_view stream, std::string_view lengths) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    std::size_t at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        const std::size_t length =
            lengths.empty() ? 1 : static_cast<std::uint8_t>(lengths[i % lengths.size()]);
        if (length == 0) decoder.feed(std::string_view());  // must change nothing
        const std::string_view piece = stream.substr(at, std::max<std::size_t>(length, 1));
        if (piece.size() == 1) {
            decoder.feed(static_cast<std::uint8_t>(piece[0]));
        } else {
            decoder.feed(piece);
        }
        at += piece.size();
        keys = drain(decoder, std::move(keys));
        // A pause between pieces flushes only what is held back; with nothing held back
        // a flush must not change the keys still to come.
        if (!decoder.pending()) decoder.flush();
    }
    decoder.flush();
    return drain(decoder, std::move(keys));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::uint8_t>(input[0]), input.size() - 1);
    const std::string_view lengths = input.substr(1, count);
    const std::string_view stream = input.substr(1 + count);
    const std::vector<Key> whole = trevant::decodeKeys(stream);
    if (whole.size() > stream.size()) std::abort();  // never more keys than bytes
    if (inPieces(stream, lengths) != whole) std::abort();
    if (inPieces(stream, {}) != whole) std::abort();
    return 0;
}
