#pragma once
// Ending the session from outside (SIGTERM, SIGINT, SIGHUP) as a close
// request on the window thread: the first signal runs `onClose` from the
// event loop, so the program closes as by its close button and writes what
// it must; a second signal while that close runs ends the process at once,
// or, when a file is being saved, as soon as that save has ended.
#include <functional>

namespace plat {

// Installs the handlers; call once after the application object exists.
// False when the signal pipe cannot be made (the signals then keep their
// default action).
bool InstallCloseSignals(std::function<void()> onClose);

// Restores the default actions (for tests and the end of the program).
void RemoveCloseSignals();

} // namespace plat
