// Starts the program: the Qt platform, the Japanese translations of Qt's own texts, the single-instance
// check and the main window.
#include "mainwindow/frmMain.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("tolvtool");
    QCoreApplication::setOrganizationName("tolvtool");

    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    platform::qt::QtPlatform qtPlatform;
    platform::install(&qtPlatform);

    if (!qtPlatform.acquireSingleInstance()) {
        platform::msgBox("このアプリケーションはすでに開かれています。", platform::MsgButtons::Ok,
                         platform::MsgIcon::None, "重複起動禁止");
        return 0;
    }

    frmMain mainWindow;
    mainWindow.Form_Load();
    mainWindow.show();
    return app.exec();
}
