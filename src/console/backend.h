#pragma once
// Where keys come from and where the screen goes: the terminal, or a headless key script.
#include "console/key.h"

namespace tw {

class Console;

class Backend {
  public:
    virtual ~Backend() = default;
    // Never waits: the pending key, or "" when none waits.
    virtual Key pollKey() = 0;
    // Waits in the operating system until a key arrives; no key is lost.
    virtual Key waitKey() = 0;
    // Shows what the console holds (visible text page, or the graphics screen).
    virtual void present(const Console& console) = 0;
    // Whether the 640x480 mode can be shown.
    virtual bool supportsLargeGraphics() const = 0;
};

// Thrown by a headless backend when its key script has run out.
struct ScriptExhausted {};

// Thrown to end the program with a status (missing-file screen, n at the repeat question).
struct ProgramExit {
    int status;
};

}  // namespace tw
