// Runs the program's real start-up on a working folder and answers every
// message box with OK, writing its text to standard output first, so that a
// test can watch the failure handler end a real program.
//
//   orv_start_probe WORKDIR show    start as the program does
//   orv_start_probe WORKDIR timer   a timer event fails with "no space left"
#include "app/startup.h"
#include "controls/framelabel.h"
#include "dialogs/message_box.h"

#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

class TAnswerOk : public QObject {
public:
    explicit TAnswerOk(TfrmVmMes& box) : box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &box_ && event->type() == QEvent::Show)
            QTimer::singleShot(0, &box_, [this] {
                std::printf("BOX %s\n", box_.labMes->text().toUtf8().replace('\n', "|").constData());
                std::fflush(stdout);
                QTest::mouseClick(box_.flbOk, Qt::LeftButton, {}, QPoint(3, 3));
            });
        return false;
    }

private:
    TfrmVmMes& box_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orv_start_probe WORKDIR show|timer\n");
        return 2;
    }
    const bool timer = std::strcmp(argv[2], "timer") == 0;
    sWindowOptions options;
    options.workDir = argv[1];
    TAnswerOk* answer = nullptr;
    sStartHooks hooks;
    hooks.created = [&](TfrmVmOpen&, TfrmVMIRA&, TfrmVmMes& box) {
        answer = new TAnswerOk(box);
        box.installEventFilter(answer);
        if (timer)
            QTimer::singleShot(0, [] {
                throw std::system_error(ENOSPC, std::generic_category(), "Cannot write file Sysinfo.dat");
            });
    };
    int one = 1;
    char* args[] = {argv[0], nullptr};
    const int status = RunWindows(one, args, options, &hooks);
    delete answer;
    return status;
}
