#include "app/options.h"

namespace trevant {

std::optional<Options> parseOptions(const std::vector<std::string>&, std::string&) {
    return Options{};
}

}  // namespace trevant
