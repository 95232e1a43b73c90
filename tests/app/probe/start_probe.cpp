// Runs the program's real start-up on a working folder and answers every
// message box with OK, writing its text to standard output first, so that a
// test can watch the failure handler end a real program.
//
//   orv_start_probe WORKDIR show    start as the program does
//   orv_start_probe WORKDIR timer   a timer event fails with "no space left"
//   orv_start_probe WORKDIR hold    start with place 1 as "--place 1" does;
//                                   a box is shown but never answered
//   orv_start_probe WORKDIR holdshow  start as the program does; a box is
//                                   shown but never answered
//   orv_start_probe WORKDIR place   start with place 1 as "--place 1" does;
//                                   every box is answered
//   orv_start_probe WORKDIR twice   start with place 1, then two SIGTERMs:
//                                   the second one in the middle of the
//                                   save the first one's close makes
#include "app/startup.h"
#include "controls/framelabel.h"
#include "dialogs/message_box.h"
#include "platform/files.h"

#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

class TAnswerOk : public QObject {
public:
    TAnswerOk(TfrmVmMes& box, bool answer) : box_(box), answer_(answer) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &box_ && event->type() == QEvent::Show)
            QTimer::singleShot(0, &box_, [this] {
                std::printf("BOX %s\n", box_.labMes->text().toUtf8().replace('\n', "|").constData());
                std::fflush(stdout);
                if (answer_)
                    QTest::mouseClick(box_.flbOk, Qt::LeftButton, {}, QPoint(3, 3));
            });
        return false;
    }

private:
    TfrmVmMes& box_;
    bool answer_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orv_start_probe WORKDIR show|timer|hold|holdshow|place|twice\n");
        return 2;
    }
    const std::string mode = argv[2];
    sWindowOptions options;
    options.workDir = argv[1];
    if (mode == "hold" || mode == "twice" || mode == "place")
        options.place = 1;
    TAnswerOk* answer = nullptr;
    sStartHooks hooks;
    hooks.created = [&](TfrmVmOpen&, TfrmVMIRA&, TfrmVmMes& box) {
        answer = new TAnswerOk(box, mode != "hold" && mode != "holdshow");
        box.installEventFilter(answer);
        if (mode == "timer")
            QTimer::singleShot(0, [] {
                throw std::system_error(ENOSPC, std::generic_category(), "Cannot write file Sysinfo.dat");
            });
        if (mode == "twice")
            QTimer::singleShot(0, [] {
                plat::SetSaveHookForTest([] { raise(SIGTERM); });
                raise(SIGTERM);
            });
    };
    int one = 1;
    char* args[] = {argv[0], nullptr};
    const int status = RunWindows(one, args, options, &hooks);
    delete answer;
    return status;
}
