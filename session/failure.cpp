/*
 * Reports a failure no code caught and ends the program, with one process-wide state shared by all
 * static members. Install stores the working folder and the show and end callbacks; HandleCurrent,
 * called inside a catch block such as TOrvApplication::notify, describes the current exception,
 * writes it to standard error, shows it, appends it to the log and then either calls `end` or
 * leaves at once with kFailureExitStatus. The `reporting` flag catches a second failure raised
 * while the first is shown: that one is only logged before leaving.
 */
#include "session/failure.h"

#include "platform/files.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace {

struct HandlerState {
    bool installed = false;
    bool reporting = false;
    std::string workDir;
    std::function<void(const std::string&)> show;
    std::function<void()> end;
};

HandlerState& State()
{
    // A function-local static, so the state exists on first use whatever the order of static
    // initialisation.
    static HandlerState s;
    return s;
}

[[noreturn]] void LeaveNow()
{
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips atexit handlers and static destructors, so streams are flushed here first.
    _exit(kFailureExitStatus);
}

} // namespace

sFailure DescribeFailure(std::exception_ptr e)
{
    sFailure f;
    // A null pointer skips the rethrow and falls to "Unknown failure".
    try {
        if (e)
            std::rethrow_exception(e);
        f.message = "Unknown failure";
    } catch (const std::system_error& x) {
        f.number = x.code().value();
        f.message = x.what();
    } catch (const std::exception& x) {
        f.message = x.what();
    } catch (...) {
        f.message = "Unknown failure";
    }
    return f;
}

std::string FailureText(const sFailure& f)
{
    // Number 2 with message "x" gives "Error\r\n\r\nErrorNo.2\r\nx".
    return "Error\r\n\r\nErrorNo." + std::to_string(f.number) + "\r\n" + f.message;
}

bool AppendErrorLog(const std::string& workDir, const sFailure& f)
{
    std::string msg = f.message;
    for (char& c : msg)
        if (c == '\r' || c == '\n')
            c = ' ';
    const std::string line = std::to_string(f.number) + " " + msg + "\n";
    return plat::AppendToFile(plat::JoinPath(workDir, "Err3.Log"), line);
}

void TFailureHandler::Install(const std::string& workDir, std::function<void(const std::string&)> show,
                              std::function<void()> end)
{
    HandlerState& s = State();
    s.installed = true;
    s.workDir = workDir;
    s.show = std::move(show);
    s.end = std::move(end);
}

void TFailureHandler::Remove()
{
    HandlerState& s = State();
    s.installed = false;
    // Only the callbacks and the flag are cleared; the folder and the reporting flag keep their
    // values.
    s.show = nullptr;
    s.end = nullptr;
}

bool TFailureHandler::Installed()
{
    return State().installed;
}

bool TFailureHandler::Reporting()
{
    return State().reporting;
}

void TFailureHandler::HandleCurrent()
{
    HandlerState& s = State();
    const sFailure f = DescribeFailure(std::current_exception());
    // Standard error gets the message before anything else, so it is written even when showing or
    // logging fails.
    std::fprintf(stderr, "orvane3: %s\n", f.message.c_str());
    if (!s.installed)
        LeaveNow();
    if (s.reporting) {
        // A failure while the first one is being reported: log it and leave.
        AppendErrorLog(s.workDir, f);
        LeaveNow();
    }
    // Set before `show` so a failure thrown while the box is up takes the branch above.
    s.reporting = true;
    if (s.show)
        s.show(FailureText(f));
    AppendErrorLog(s.workDir, f);
    if (s.end) {
        // The flag is cleared before `end` so that, when `end` returns, a later failure is
        // reported again in full.
        s.reporting = false;
        s.end();
        return;
    }
    LeaveNow();
}

TOrvApplication::TOrvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrvApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TFailureHandler::HandleCurrent();
        // Reached only when the installed `end` returned; the event counts as delivered.
        return true;
    }
}
