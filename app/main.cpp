// The desktop program: `vadro [FILE]`.
#include <QApplication>

#include "app/tesmo.h"
#include "platform/Translations.h"

int main(int argc, char** argv)
{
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
