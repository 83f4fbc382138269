#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace trevant {
namespace {

using K = KeyType;

Key ch(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}
Key ch(int code) {
    return Key::character(static_cast<std::uint8_t>(code));
}
Key key(KeyType t) {
    return Key::of(t);
}

std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) {
        out += k.type == K::Character ? "ch" + std::to_string(k.ch) + " "
                                      : "type" + std::to_string(static_cast<int>(k.type)) + " ";
    }
    return out;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesBytesIntoKeys) {
    const Case& c = GetParam();
    std::vector<Key> got = decodeKeys(c.bytes);
    EXPECT_EQ(got, c.keys) << "got " << describe(got);
}

// The same bytes fed one at a time, with a pending check between them, give the same keys:
// a sequence split across reads must not fall apart.
TEST_P(KeyDecoderTable, BytesFedOneByOneGiveTheSameKeys) {
    const Case& c = GetParam();
    KeyDecoder decoder;
    std::vector<Key> got;
    for (char b : c.bytes) {
        decoder.feed(static_cast<std::uint8_t>(b));
        while (std::optional<Key> k = decoder.next()) got.push_back(*k);
    }
    decoder.flush();
    while (std::optional<Key> k = decoder.next()) got.push_back(*k);
    EXPECT_EQ(got, c.keys) << "got " << describe(got);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderTable,
    ::testing::Values(
        Case{"Printable", "a1 ~", {ch('a'), ch('1'), ch(' '), ch('~')}},
        Case{"CrAndLf", "\r\n\n\r\r", {key(K::Enter), key(K::Enter), key(K::Enter), key(K::Enter)}},
        Case{"LfCrIsTwoEnters", "\n\r", {key(K::Enter), key(K::Enter)}},
        Case{"CrThenTextThenLf", "\rx\n", {key(K::Enter), ch('x'), key(K::Enter)}},
        Case{"Backspaces", "\x7f\x08", {key(K::Backspace), key(K::Backspace)}},
        Case{"Break", "1\x03", {ch('1'), key(K::Break)}},
        Case{"Arrows", "\x1b[D\x1b[C", {key(K::Left), key(K::Right)}},
        Case{"ApplicationCursorArrows", "\x1bOD\x1bOC", {key(K::Left), key(K::Right)}},
        Case{"HomeForms", "\x1b[H\x1b[1~\x1bOH", {key(K::Home), key(K::Home), key(K::Home)}},
        Case{"EndForms", "\x1b[F\x1b[4~\x1bOF", {key(K::End), key(K::End), key(K::End)}},
        Case{"DeleteInsert", "\x1b[3~\x1b[2~", {key(K::Delete), key(K::Insert)}},
        Case{"LoneEscAtEnd", "\x1b", {key(K::Escape)}},
        Case{"EscThenLetter", "\x1bx", {key(K::Escape), ch('x')}},
        Case{"EscEsc", "\x1b\x1b", {key(K::Escape), key(K::Escape)}},
        Case{"EscThenEnter", "\x1b\r", {key(K::Escape), key(K::Enter)}},
        Case{"UnknownSequences", "\x1b[A\x1b[5~\x1b[1;5D\x1bOP\x1bOA!", {ch('!')}},
        Case{"OverlongSequenceSwallowedWhole", "\x1b[1111111111111111111111~z", {ch('z')}},
        Case{"SequenceBrokenByControlByte", "\x1b[3\rq", {key(K::Enter), ch('q')}},
        Case{"SequenceBrokenByEsc", "\x1b[\x1b[D", {key(K::Left)}},
        Case{"UnfinishedSequenceAtEnd", "a\x1b[3", {ch('a')}},
        Case{"OtherControlBytesDropped", std::string("\x00\x01\x09\x1f", 4) + "b", {ch('b')}},
        Case{"Utf8ToCp437",
             "\xc3\xa9\xe2\x95\x94\xce\xa9\xe2\x84\xa6",
             {ch(0x82), ch(201), ch(234), ch(234)}},
        Case{"Utf8WithoutCp437Dropped", "\xe2\x82\xac\xf0\x9f\x98\x80x", {ch('x')}},
        Case{"InvalidUtf8Dropped",
             "\xff\xc0\xaf\x80\xfe"
             "a",
             {ch('a')}},
        Case{"OverlongUtf8Dropped",
             "\xe0\x80\xa0\xf0\x80\x80\x80"
             "b",
             {ch('b')}},
        Case{"SurrogateDropped",
             "\xed\xa0\x80"
             "c",
             {ch('c')}},
        Case{"BeyondUnicodeDropped",
             "\xf4\x90\x80\x80"
             "d",
             {ch('d')}},
        Case{"TruncatedUtf8ThenAscii",
             "\xc3z\xe2\x95"
             "y",
             {ch('z'), ch('y')}},
        Case{"TruncatedUtf8ThenSequence", "\xc3\x1b[C", {key(K::Right)}},
        Case{"TruncatedUtf8AtEnd", "q\xe2\x95", {ch('q')}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(KeyDecoder, CrAndLfSplitAcrossFeedsIsOneEnter) {
    KeyDecoder decoder;
    decoder.feed("1\r");
    decoder.feed("\n2");
    std::vector<Key> got;
    while (std::optional<Key> k = decoder.next()) got.push_back(*k);
    EXPECT_EQ(got, (std::vector<Key>{ch('1'), key(K::Enter), ch('2')}));
}

TEST(KeyDecoder, LoneEscWaitsUntilFlushed) {
    KeyDecoder decoder;
    decoder.feed(0x1b);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.next(), std::nullopt);
    decoder.flush();
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.next(), key(K::Escape));
    EXPECT_EQ(decoder.next(), std::nullopt);
}

TEST(KeyDecoder, FlushDropsAnUnfinishedSequenceAndDecodingGoesOn) {
    KeyDecoder decoder;
    decoder.feed("\x1b[");
    EXPECT_TRUE(decoder.pending());
    decoder.flush();
    EXPECT_EQ(decoder.next(), std::nullopt);
    decoder.feed("D");  // a fresh byte, no longer part of the dropped sequence
    EXPECT_EQ(decoder.next(), ch('D'));
}

TEST(KeyDecoder, NothingPendingAfterCompleteKeys) {
    KeyDecoder decoder;
    decoder.feed("x\x1b[D\xc3\xa9");
    EXPECT_FALSE(decoder.pending());
}

// Random bytes must never crash it nor leave it holding state it cannot get out of.
void decodeAnything(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.flush();
    while (decoder.next()) {
    }
    ASSERT_FALSE(decoder.pending());
}

TEST(KeyDecoderFuzz, RandomBytesAreHarmless) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    // Bytes that matter to the decoder turn up far more often than they would by chance.
    const std::string interesting = "\x1b[O~;0123456789DCHF\r\n\x7f\x08\x03\xc3\xe2\xf0\x80\xbf";
    std::uniform_int_distribution<std::size_t> pick(0, interesting.size() - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int i = length(random); i > 0; --i) {
            bytes.push_back(random() % 2 ? static_cast<char>(byte(random))
                                         : interesting[pick(random)]);
        }
        decodeAnything(bytes);
    }
}

TEST(KeyDecoderFuzz, AfterGarbageAPlainKeyStillComesThrough) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        KeyDecoder decoder;
        for (int i = 0; i < 40; ++i) decoder.feed(static_cast<std::uint8_t>(byte(random)));
        decoder.flush();
        while (decoder.next()) {
        }
        decoder.feed("a");
        ASSERT_EQ(decoder.next(), ch('a'));
    }
}

}  // namespace
}  // namespace trevant
