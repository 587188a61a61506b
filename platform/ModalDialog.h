#pragma once
// Plain Qt dialogs run modally through this seam, so that no test blocks on
// one: while a driver is set, the dialog is shown, handed to the driver
// (which clicks or closes it) and its result returned without a nested event
// loop.
#include <functional>

class QDialog;

namespace vadro::platform {

// Runs dialog modally and returns its result (QDialog::Accepted or Rejected).
int ExecModal(QDialog& dialog);

// Test seam; an empty function goes back to real modal runs.
void SetModalDialogDriverForTests(std::function<void(QDialog&)> driver);

} // namespace vadro::platform
