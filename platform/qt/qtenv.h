#pragma once
// Qt's start-up environment for programs without a display of their own (the
// headless commands, the test programs).
namespace plat {

// Sets QT_QPA_PLATFORM to "offscreen" (always when `force`, else only when
// none is chosen) and, when XDG_RUNTIME_DIR is unset, points it at a private
// runtime folder of this user: /tmp/orvane3-runtime-<uid> when that is a
// folder (not a link) owned by this user with no access for others, else a
// new private folder, so Qt neither warns nor uses a folder another user
// prepared.
// `base` is the start of the folder name, the user id is appended (tests use
// a folder of their own).
void PrepareQtEnvironment(bool forceOffscreen, const char* base = "/tmp/orvane3-runtime-");

// The runtime-folder part alone, for the windows, which keep the platform
// the user chose.
void PrepareQtRuntimeDir(const char* base = "/tmp/orvane3-runtime-");

} // namespace plat
