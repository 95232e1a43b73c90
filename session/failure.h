#pragma once
// The program-wide failure handler. A failure no code handles (a system
// file that cannot be written, a conversion that fails, ...) is shown in the
// message box as "Error", an empty line, "ErrorNo." and its number and the
// message; one line "%d %s\n" is appended to "Err3.Log" in the working
// folder; then the program ends. Qt does not let exceptions cross its event
// loop, so the application object catches them where every event is
// delivered.
#include <QApplication>

#include <exception>
#include <functional>
#include <string>

// Exit status of a program ended by a failure.
constexpr int kFailureExitStatus = 1;

// Number and message of a failure. The number is the system error number
// the failure carries (0 when it carries none).
struct sFailure {
    int number = 0;
    std::string message;
};

sFailure DescribeFailure(std::exception_ptr e);

// The message box text: "Error", CR LF, CR LF, "ErrorNo.", the number,
// CR LF, the message.
std::string FailureText(const sFailure& f);

// Appends "%d %s\n" to "Err3.Log" in the folder (line breaks inside the
// message become blanks, so one failure is one line). False when the log
// cannot be opened or written; nothing else happens then.
bool AppendErrorLog(const std::string& workDir, const sFailure& f);

class TFailureHandler {
public:
    // `show` shows the text to the user and returns when it is read (empty:
    // standard error only); `end` ends the program (by default: leave at
    // once with kFailureExitStatus, so no further handler runs after the
    // failure).
    static void Install(const std::string& workDir, std::function<void(const std::string&)> show,
                        std::function<void()> end = {});
    static void Remove();
    static bool Installed();
    // True while a failure is being shown.
    static bool Reporting();

    // Reports the failure being handled (call inside a catch block) and
    // ends the program. Without an installed handler the failure goes to
    // standard error and the program ends as well.
    static void HandleCurrent();
};

// The application object: every event delivery is guarded by the failure
// handler.
class TOrvApplication : public QApplication {
public:
    TOrvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
