#pragma once
// The program's working folder, chosen on the command line ("--workdir DIR",
// see session/options.h) or the per-user folder ($XDG_DATA_HOME/orvane3).
#include <string>

// Creates the folder when missing and seeds it with the shipped catalogues;
// false with a one-line message when that fails. Temporary files that a save
// killed in its middle left there (and in "Option") over a minute ago are
// removed.
bool OpenWorkDir(const std::string& dir, std::string* error);
