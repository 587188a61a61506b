#pragma once
// The file dialog's sizes and dates in the program's language. Qt's own file
// dialog formats them with the system locale, which on an English desktop
// gives "4 KiB" and "12/15/26 5:30 PM" beside Chinese captions; the program
// speaks Chinese whatever the desktop's language.
#include <QLocale>

class QFileDialog;

namespace vadro::platform {

// The locale of every text the program formats for reading (not its report
// numbers, which keep the C conventions).
QLocale ProgramLocale();

// Shows the dialog's size and date columns in ProgramLocale(). A native
// dialog (a desktop's own) keeps the desktop's formats.
void UseProgramLocale(QFileDialog& dialog);

} // namespace vadro::platform
