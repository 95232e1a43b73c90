#pragma once
// The program's working folder: "--workdir DIR" on the command line, else
// the per-user folder ($XDG_DATA_HOME/orvane3).
#include <optional>
#include <string>

struct WorkDirChoice {
    std::string dir;
    std::string error; // non-empty when the command line is malformed
};

WorkDirChoice ChooseWorkDir(int argc, const char* const* argv);

// Creates the folder when missing and seeds it with the shipped catalogues.
bool OpenWorkDir(const std::string& dir, std::string* error);
