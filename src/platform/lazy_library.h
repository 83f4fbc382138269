#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace trevant {

// A library the program opens when it first needs it, not when it starts: a run that never
// needs it then never maps it, nor the libraries it pulls in. Each lazily loaded library
// is used the same way. Its functions are defined in the program with the signatures
// its header declares (a C function cannot be overloaded, so the compiler rejects any
// difference), and each forwards to the library with TREVANT_LAZY, so callers call the
// library's own API as if it were linked. Opened once, it stays loaded for the rest of the
// run, as a library linked at start-up would: some leave threads, handlers or state behind
// that cannot be unloaded safely.
class LazyLibrary {
public:
    // `file` is the library's versioned name, which fixes the functions it offers;
    // `what` names it in messages.
    constexpr LazyLibrary(const char* file, const char* what) : file_(file), what_(what) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library, the first time; whether it is open.
    bool load() {
        if (!tried_) {
            tried_ = true;
            handle_ = ::dlopen(file_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = ::dlerror();
                error_ = why ? why : file_;
            }
        }
        return handle_ != nullptr;
    }
    // Opens the library or throws std::runtime_error with the loader's reason.
    void require() {
        if (!load()) throw std::runtime_error(std::string("cannot load ") + what_ + ": " + error_);
    }
    // Whether the library can be loaded and has the function `name`.
    bool has(const char* name) { return load() && ::dlsym(handle_, name) != nullptr; }
    // The library's function `name`; throws std::runtime_error when there is none.
    template <typename Fn>
    Fn function(const char* name) {
        require();
        void* found = ::dlsym(handle_, name);
        if (!found) {
            throw std::runtime_error(std::string("cannot load ") + what_ + ": " + file_ +
                                     " lacks " + name);
        }
        return reinterpret_cast<Fn>(found);
    }

private:
    const char* file_;
    const char* what_;
    bool tried_ = false;
    void* handle_ = nullptr;
    std::string error_;
};

// The library's function F (looked up by `name` on the first call only).
template <auto F>
decltype(F) lazyFunction(LazyLibrary& library, const char* name) {
    static const decltype(F) found = library.function<decltype(F)>(name);
    return found;
}

}  // namespace trevant

// The function `name` of `library` (a LazyLibrary&), to call in its forwarding definition:
//   int SDL_Foo(int a) { return TREVANT_LAZY(sdlLibrary(), SDL_Foo)(a); }
#define TREVANT_LAZY(library, name) ::trevant::lazyFunction<&::name>(library, #name)
