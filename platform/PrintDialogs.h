#pragma once
// The print dialog, page set-up and print preview go through this seam so
// that tests can answer them. In test mode no window opens: the print dialog
// and the page set-up answer with the next queued answer (accepted when none
// is queued), and the preview renders its pages off screen and closes.
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace vadro::platform {

class PrintDialogs {
public:
    using PaintFunction = std::function<void(QPrinter*)>;

    // True when the user chose to print.
    static bool execPrintDialog(QPrinter* printer, QWidget* parent);
    // True when the user accepted the page set-up.
    static bool execPageSetup(QPrinter* printer, QWidget* parent);
    // Shows the preview of what paint draws on printer, pagesSideBySide (1 or
    // 2) at a time; pagesSideBySide is updated to the user's last choice.
    // Returns the number of pages previewed.
    static int execPreview(QPrinter* printer, QWidget* parent, const PaintFunction& paint,
                           int& pagesSideBySide);

    // The file the print dialog offers when the user prints to a file.
    static void setSuggestedFile(const QString& path);
    static QString suggestedFile();

    // Test seam.
    static void setTestMode(bool on);
    static void setNextAnswer(bool accepted);
    static QStringList takeShown(); // "print", "setup", "preview", in order
};

} // namespace vadro::platform
