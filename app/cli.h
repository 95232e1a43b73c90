#pragma once
// Headless commands of the planetarium program: "orvane3 NAME ...".
// Each command lives in its own file and registers itself in cli.cpp.

int RunCommand(int argc, char** argv);
