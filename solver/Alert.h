#pragma once
// A message that the core must show the user (for example the matrix's
// out-of-range message). The core has no windows: it hands the text to the
// installed handler. The desktop program installs one that shows a message box;
// without a handler the text goes to standard error. Tests install their own.
#include <functional>
#include <string>

namespace vadro {

using AlertHandler = std::function<void(const std::string& utf8Text)>;

// Shows text through the installed handler.
void ShowAlert(const std::string& utf8Text);

// Installs handler (an empty one restores the default) and returns the previous one.
AlertHandler SetAlertHandler(AlertHandler handler);

} // namespace vadro
