// The desktop program: `vadro [FILE]`.
#include <QApplication>

#include <csignal>

#include "app/tesmo.h"
#include "platform/Translations.h"

int main(int argc, char** argv)
{
    // Under a file-size limit a save that goes too far then fails and is
    // reported, instead of killing the program with the text unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("Vadro"));
    vadro::platform::InstallQtTranslations();
    CTesmoApp theApp;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!theApp.InitInstance(arguments))
        return 1;
    return QApplication::exec();
}
