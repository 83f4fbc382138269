#include "frontends/headless/headless.h"

#include <unistd.h>

namespace trevant {

Key HeadlessFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) return *key;
        if (input_.ended()) return Key::of(KeyType::EndOfInput);
        if (input_.wait(std::nullopt) == InputReader::Event::Bytes) {
            decoder_.feed(input_.bytes());
        } else {
            decoder_.flush();
        }
    }
}

std::unique_ptr<Frontend> createHeadlessFrontend() {
    return std::make_unique<HeadlessFrontend>(STDIN_FILENO);
}

}  // namespace trevant
