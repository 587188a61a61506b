#pragma once
// The file dialog's sizes and dates in the program's language. Qt's own file
// dialog formats them with the system locale, which on an English desktop
// gives "4 KiB" and "12/15/26 5:30 PM" beside Chinese captions; the program
// speaks Chinese whatever the desktop's language, the file types included
// (Qt words them in the process's language: English under C.UTF-8).
#include <QLocale>

class QFileDialog;

namespace vadro::platform {

// The locale of every text the program formats for reading (not its report
// numbers, which keep the C conventions).
QLocale ProgramLocale();

// Shows the dialog's size and date columns in ProgramLocale(). A native
// dialog (a desktop's own) keeps the desktop's formats.
void UseProgramLocale(QFileDialog& dialog);

// The size, type and date columns of the dialog's detail view as wide as
// their texts, at every size of the dialog; the name column takes the rest
// and widens with the dialog.
void FitDetailColumns(QFileDialog& dialog);

} // namespace vadro::platform
