// Qt's own windows speak Chinese: the standard buttons and the file dialog's
// texts come from Qt's zh_CN translations once they are installed.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "platform/Translations.h"

namespace {

TEST(Translations, QtsOwnTextsAreChineseOnceInstalled)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QTranslator* translator = vadro::platform::InstallQtTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
