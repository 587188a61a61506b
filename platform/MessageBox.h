#pragma once
// Message boxes go through this seam so that tests can answer them: in test
// mode no window opens; the box is recorded and answered with the next
// queued answer, or with its first button when none is queued.
#include <QList>
#include <QString>

class QWidget;

namespace vadro::platform {

// Answers, with the values of the classic dialog-box return codes.
enum Answer { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageBox {
public:
    enum class Icon { None, Information, Warning, Stop, Question };
    // SaveDiscardCancel answers IDYES for "保存", IDNO for "不保存", IDCANCEL for "取消".
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };

    struct Record {
        QString text;
        QString caption;
        Icon icon;
        Buttons buttons;
    };

    // Shows a modal box owned by parent (the application's active window when
    // null) and returns the answer.
    static int show(QWidget* parent, const QString& text, const QString& caption,
                    Icon icon = Icon::None, Buttons buttons = Buttons::Ok);

    // Test seam.
    static void setTestMode(bool on);
    static bool testMode();
    static void setNextAnswer(int answer); // queued, first in first out
    static QList<Record> takeShown();      // every box since the last call
};

} // namespace vadro::platform
