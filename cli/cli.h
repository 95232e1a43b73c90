#pragma once
// Headless commands of the planetarium program: "orvane3 [--workdir DIR]
// NAME ...". Each command lives in its own file and is listed in cli.cpp.
#include "session/options.h"

// Runs the command named in `prog`; returns the exit status.
int RunCommand(const opt::sProgramArgs& prog);
