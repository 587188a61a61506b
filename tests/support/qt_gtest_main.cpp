// GoogleTest entry point for the widget tests: one QApplication for the whole
// run, on whatever platform QT_QPA_PLATFORM names (offscreen under ctest).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "modal_guard.h"
#include "platform/MessageBox.h"

int main(int argc, char** argv)
{
    // Widget tests never need a screen; a caller may still ask for another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // What the program remembers (folders, page set-up) never reaches the
    // user's own settings; fixtures that read settings point them elsewhere.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    // No test may block on a modal box: boxes are recorded and answered.
    vadro::platform::MessageBox::setTestMode(true);
    vadro::testing::CancelEveryModalDialog();
    return RUN_ALL_TESTS();
}
