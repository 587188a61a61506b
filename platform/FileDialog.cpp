#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace vadro::platform {
namespace {

struct SeamState {
    bool testMode = false;
    QStringList nextNames;
    QStringList suggestedNames;
    int shown = 0;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

QString nextTestAnswer()
{
    SeamState& s = state();
    ++s.shown;
    return s.nextNames.isEmpty() ? QString() : s.nextNames.takeFirst();
}

QString runDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (state().testMode)
        return nextTestAnswer();
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runDialog(dialog);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter, const QString& defaultSuffix)
{
    if (state().testMode) {
        state().suggestedNames.append(fileName);
        return nextTestAnswer();
    }
    QFileDialog dialog(parent, caption, fileName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return runDialog(dialog);
}

void FileDialog::setTestMode(bool on) { state().testMode = on; }
void FileDialog::setNextFileName(const QString& fileName) { state().nextNames.append(fileName); }

int FileDialog::takeShownCount()
{
    const int shown = state().shown;
    state().shown = 0;
    return shown;
}

QStringList FileDialog::takeSuggestedNames() { return std::exchange(state().suggestedNames, {}); }

} // namespace vadro::platform
