#pragma once
// Qt's own windows (file dialogs, print dialogs, the standard buttons, the
// text's context menu) speak Chinese like the rest of the program: Qt's
// translations for zh_CN, whatever the user's locale, since every text of
// the program is Chinese.
class QTranslator;

namespace vadro::platform {

// Loads qtbase_zh_CN from Qt's translations folder and installs it in the
// application, which owns it. Null when the translations are not installed
// (Qt's windows then stay English).
QTranslator* InstallQtTranslations();

} // namespace vadro::platform
