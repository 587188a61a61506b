#include "platform/ModalDialog.h"

#include <QDialog>

namespace vadro::platform {
namespace {
std::function<void(QDialog&)>& driver()
{
    static std::function<void(QDialog&)> d;
    return d;
}
} // namespace

int ExecModal(QDialog& dialog)
{
    if (!driver())
        return dialog.exec();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    driver()(dialog);
    dialog.hide(); // a driver that left it open closes it as Escape would
    return dialog.result();
}

void SetModalDialogDriverForTests(std::function<void(QDialog&)> d) { driver() = std::move(d); }

} // namespace vadro::platform
