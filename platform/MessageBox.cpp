/*
 * Asks the user a question in a modal box and turns the button pressed into an IDOK, IDCANCEL,
 * IDYES or IDNO answer. One static state holds the test flag, the queued answers and the record of
 * boxes, and the public functions share it. With the flag off a Qt box is built and run; with it
 * on the call is recorded and answered at once. Tests therefore switch the mode on and queue
 * answers before the code that asks runs, and collect the record afterwards.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vadro::platform {
namespace {

struct SeamState {
    bool testMode = false;
    QList<int> nextAnswers;
    QList<MessageBox::Record> shown;
};

// Built on first use, so no other static object can meet it before it exists.
SeamState& state()
{
    static SeamState s;
    return s;
}

// Must agree with the button that runQtBox adds first for the same set, since that is the default
// button there: SaveDiscardCancel gives IDYES, the answer of 保存(&S).
int firstButtonAnswer(MessageBox::Buttons buttons)
{
    switch (buttons) {
    case MessageBox::Buttons::Ok:
    case MessageBox::Buttons::OkCancel: return IDOK;
    case MessageBox::Buttons::YesNo:
    case MessageBox::Buttons::YesNoCancel:
    case MessageBox::Buttons::SaveDiscardCancel: return IDYES;
    }
    return IDOK;
}

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::None: return QMessageBox::NoIcon;
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Warning: return QMessageBox::Warning;
    case MessageBox::Icon::Stop: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int runQtBox(QWidget* parent, const QString& text, const QString& caption,
             MessageBox::Icon icon, MessageBox::Buttons buttons)
{
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    // Pairs each button with its answer, in the order of adding. The box owns the buttons, so the
    // pointers hold only while it lives.
    QList<QPair<QPushButton*, int>> answers;
    auto add = [&](const QString& label, QMessageBox::ButtonRole role, int answer) {
        answers.append({box.addButton(label, role), answer});
    };
    switch (buttons) {
    case MessageBox::Buttons::Ok: add(QStringLiteral("确定"), QMessageBox::AcceptRole, IDOK); break;
    case MessageBox::Buttons::OkCancel:
        add(QStringLiteral("确定"), QMessageBox::AcceptRole, IDOK);
        add(QStringLiteral("取消"), QMessageBox::RejectRole, IDCANCEL);
        break;
    case MessageBox::Buttons::YesNo:
        add(QStringLiteral("是(&Y)"), QMessageBox::YesRole, IDYES);
        add(QStringLiteral("否(&N)"), QMessageBox::NoRole, IDNO);
        break;
    case MessageBox::Buttons::YesNoCancel:
        add(QStringLiteral("是(&Y)"), QMessageBox::YesRole, IDYES);
        add(QStringLiteral("否(&N)"), QMessageBox::NoRole, IDNO);
        add(QStringLiteral("取消"), QMessageBox::RejectRole, IDCANCEL);
        break;
    case MessageBox::Buttons::SaveDiscardCancel:
        add(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole, IDYES);
        add(QStringLiteral("不保存(&N)"), QMessageBox::DestructiveRole, IDNO);
        add(QStringLiteral("取消"), QMessageBox::RejectRole, IDCANCEL);
        break;
    }
    // Each set adds at least one button, so first() has an element to return.
    box.setDefaultButton(answers.first().first);
    box.exec();
    // With buttons added by label and role, exec() returns no usable answer code, so the clicked
    // button is looked up by pointer.
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    // Closed with Escape or the title bar: the cancelling answer where there is one.
    const bool cancellable = buttons == MessageBox::Buttons::OkCancel
                             || buttons == MessageBox::Buttons::YesNoCancel
                             || buttons == MessageBox::Buttons::SaveDiscardCancel;
    return cancellable ? IDCANCEL : firstButtonAnswer(buttons);
}

} // namespace

int MessageBox::show(QWidget* parent, const QString& text, const QString& caption,
                     Icon icon, Buttons buttons)
{
    SeamState& s = state();
    if (!s.testMode)
        return runQtBox(parent, text, caption, icon, buttons);
    s.shown.append({text, caption, icon, buttons});
    // A queued answer is returned as it is, without a check against the box's buttons, so a test
    // must queue one that fits.
    return s.nextAnswers.isEmpty() ? firstButtonAnswer(buttons) : s.nextAnswers.takeFirst();
}

// Changes the flag alone: queued answers and recorded boxes stay until they are taken.
void MessageBox::setTestMode(bool on) { state().testMode = on; }
bool MessageBox::testMode() { return state().testMode; }
void MessageBox::setNextAnswer(int answer) { state().nextAnswers.append(answer); }

QList<MessageBox::Record> MessageBox::takeShown()
{
    // The swap hands the record over and leaves an empty one behind in one step; queued answers
    // are not touched.
    QList<Record> shown;
    shown.swap(state().shown);
    return shown;
}

} // namespace vadro::platform
