#include "mainwindow/frmMain.h"

#include "platform/platform.h"

#include <QString>

frmMain::frmMain(QWidget* parent) : QWidget(parent) {}

void frmMain::Form_Load()
{
    const platform::ProgramInfo info = platform::current().programInfo();
    setWindowTitle(QString("Tolv TOOL Ver.%1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));
    resize(12000 / 15, 9000 / 15);
}
