/*
 * Loads Qt's own Chinese texts into a translator parented to the application object, which must
 * therefore exist before the call.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vadro::platform {

QTranslator* InstallQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Deleted at once, or the unused translator would live as long as its parent.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace vadro::platform
