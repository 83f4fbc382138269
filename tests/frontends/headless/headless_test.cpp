#include "frontends/headless/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>
#include <thread>
#include <vector>

namespace trevant {
namespace {

// A pipe whose write end the test controls, read by the front end.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        closeWrite();
        ::close(fds_[0]);
    }
    int readEnd() const { return fds_[0]; }
    void write(std::string_view bytes) {
        EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWrite() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST(HeadlessFrontend, DecodesTheInputThenReportsItsEndForEver) {
    Pipe pipe;
    pipe.write("1\r\n\x1b[D");
    pipe.closeWrite();
    HeadlessFrontend frontend(pipe.readEnd());
    EXPECT_EQ(frontend.nextKey(), Key::character('1'));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::Enter));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::Left));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::EndOfInput));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::EndOfInput));
}

TEST(HeadlessFrontend, ALoneEscAtTheEndIsTheEscKey) {
    Pipe pipe;
    pipe.write("\x1b");
    pipe.closeWrite();
    HeadlessFrontend frontend(pipe.readEnd());
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::Escape));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::EndOfInput));
}

TEST(HeadlessFrontend, WaitsForTheRestOfASequenceSplitAcrossWrites) {
    Pipe pipe;
    pipe.write("\x1b[");
    HeadlessFrontend frontend(pipe.readEnd());
    std::thread writer([&pipe] {
        pipe.write("3~");
        pipe.closeWrite();
    });
    Key first = frontend.nextKey();
    writer.join();
    EXPECT_EQ(first, Key::of(KeyType::Delete));
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::EndOfInput));
}

TEST(HeadlessFrontend, EmptyInputEndsAtOnce) {
    Pipe pipe;
    pipe.closeWrite();
    HeadlessFrontend frontend(pipe.readEnd());
    frontend.bell();
    frontend.present(Screen{});
    EXPECT_EQ(frontend.nextKey(), Key::of(KeyType::EndOfInput));
}

}  // namespace
}  // namespace trevant
