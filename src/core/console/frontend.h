#pragma once

#include "console/key.h"
#include "console/screen.h"

namespace trevant {

// A front end shows the console model and hands back keys. It knows nothing of the
// design; ScreenServices calls it in this order: present() whenever it is about to wait,
// then nextKey(); bell() whenever the program beeps.
class Frontend {
public:
    virtual ~Frontend() = default;
    // Show the model as it stands now. Cheap to call repeatedly: only changes are drawn.
    // A front end may hold the drawing back until the following nextKey() has to wait or
    // bell() rings; `screen` stays valid and unchanged until then.
    virtual void present(const Screen& screen) = 0;
    // Block until a key arrives; never spins. Returns EndOfInput when no key can come
    // (the headless input ended, the window closed). A front end that decides itself how
    // the program ends throws ProgramExit instead: the terminal, when it is closed or a
    // signal ends the run while a key is awaited.
    virtual Key nextKey() = 0;
    // Sound the bell once.
    virtual void bell() = 0;
};

}  // namespace trevant
