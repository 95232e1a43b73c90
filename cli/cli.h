#pragma once
// Headless commands of the planetarium program: "orvane3 [--workdir DIR]
// NAME ...". Each command lives in its own file, which declares its options
// with their help lines (cli_usage.h) and does its work; cli.cpp lists the
// commands with their lines of the program's help.
#include <string>

#include "session/options.h"

// Runs the command named in `prog`; returns the exit status.
int RunCommand(const opt::sProgramArgs& prog);

// The program's "--help": its own options and the list of commands, made
// from their declarations.
std::string ProgramHelp();
