#pragma once

#include <dlfcn.h>

#include <string>

namespace trevant {

// A library opened when first needed. It stays loaded for the rest of the run, as a library
// linked at start-up would: some leave threads, handlers or state behind that cannot be
// unloaded safely.
struct SharedLibrary {
    void* handle = nullptr;
    std::string error;  // why it could not be opened; empty once it is

    explicit SharedLibrary(const char* name) {
        handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = why ? why : name;
        }
    }

    // Points `fn` at the library's function `name`; false when it has none.
    template <typename Fn>
    bool lookUp(const char* name, Fn& fn) const {
        fn = reinterpret_cast<Fn>(::dlsym(handle, name));
        return fn != nullptr;
    }
};

}  // namespace trevant
