#pragma once
// No widget test may block on a modal dialog: unless a test drives it, every
// dialog that DoModal opens is cancelled at once.
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"

#include <QDialog>

namespace vadro::testing {

inline void CancelEveryModalDialog()
{
    platform::CDialog::setModalDriverForTests([](platform::CDialog& dialog) { dialog.EndDialog(platform::IDCANCEL); });
    platform::SetModalDialogDriverForTests([](QDialog& dialog) { dialog.reject(); });
}

} // namespace vadro::testing
