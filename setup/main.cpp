// Program entry of the setup tool.
#include <QApplication>

#include "setup/setup_form.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("linkmaker");
    QApplication::setApplicationDisplayName("SET UP");
    TfrmSetup frmSetup;
    frmSetup.show();
    return app.exec();
}
