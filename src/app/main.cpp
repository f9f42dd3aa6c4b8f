// Starts the program: the Qt platform, the Japanese translations of Qt's own texts, the fonts and the
// main window, whose load handler refuses a second copy.
#include "mainwindow/application.h"
#include "mainwindow/frmMain.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"

#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    mainwindow::Application app(argc, argv);  // shows an error no handler caught and goes on
    QCoreApplication::setApplicationName("tolvtool");

    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    widgets::installFontSubstitutes();

    platform::qt::QtPlatform qtPlatform;
    platform::install(&qtPlatform);

    frmMain mainWindow;
    if (!mainWindow.loadMainWindow()) return 0;
    mainWindow.show();
    return app.exec();
}
