#pragma once
// The window path of the program: one running program per working folder,
// the working folder seeded, the failure handler, the system file and the
// sky the windows borrow, the windows created once in their order, and the
// message loop.
#include <functional>
#include <string>

class TfrmVMIRA;
class TfrmVmMes;
class TfrmVmOpen;

struct sWindowOptions {
    std::string workDir;
    int place = 0; // 1..N: choose that place without showing the opening dialog
};

// For tests that run the real start-up: called once the windows exist,
// before the first of them is shown.
struct sStartHooks {
    std::function<void(TfrmVmOpen&, TfrmVMIRA&, TfrmVmMes&)> created;
};

// Runs the windows until the program ends; the exit status.
int RunWindows(int argc, char** argv, const sWindowOptions& options, const sStartHooks* hooks = nullptr);
