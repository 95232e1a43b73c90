/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event-loop thread through a pipe to itself:
 * the handler writes the signal number into a non-blocking pipe, and a QSocketNotifier on its read
 * end drains it and runs the stored callback. A counter lets only the first signal since
 * installing go through the pipe; any later one ends the process through ExitAfterSave.
 * RemoveCloseSignals puts the default actions back and frees the pipe, notifier and callback.
 */
#include "platform/qt/close_signals.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

int g_pipe[2] = {-1, -1};
std::atomic<int> g_count{0};
std::function<void()>* g_onClose = nullptr;
QSocketNotifier* g_notifier = nullptr;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// fetch_add returns the count before this signal, so only the first one writes to the pipe; each
// later one exits with 128 plus its number, 143 for SIGTERM's 15.
extern "C" void OnSignal(int sig)
{
    // Only async-signal-safe calls here.
    if (g_count.fetch_add(1) >= 1) {
        // The close did not end the program yet: end it now, but never in
        // the middle of a save.
        ExitAfterSave(128 + sig);
        return;
    }
    const char b = static_cast<char>(sig);
    // write() may change errno, and the interrupted code must find its own value again.
    const int saved = errno;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &b, 1);
    errno = saved;
}

void OnPipeReadable()
{
    char buf[16];
    // The read end is non-blocking, so this loop takes every queued byte and stops when the pipe
    // is empty; several signals queued together still cause one callback.
    while (read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    if (g_onClose && *g_onClose)
        (*g_onClose)();
}

} // namespace

bool InstallCloseSignals(std::function<void()> onClose)
{
    // Tearing down first lets a second install replace the first without leaving its pipe,
    // notifier or callback behind.
    RemoveCloseSignals();
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    g_onClose = new std::function<void()>(std::move(onClose));
    g_count = 0;
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier,
                     [] { OnPipeReadable(); });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes slow calls the signal interrupts instead of failing them with EINTR.
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals)
        sigaction(s, &sa, nullptr);
    return true;
}

void RemoveCloseSignals()
{
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    delete g_notifier;
    g_notifier = nullptr;
    delete g_onClose;
    g_onClose = nullptr;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    g_count = 0;
}

} // namespace plat
