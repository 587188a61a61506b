/*
 * Keeps one handler for the whole process; ShowAlert passes its text to it, or to standard error
 * while it is empty.
 */
#include "solver/Alert.h"

#include <cstdio>

namespace vadro {
namespace {
AlertHandler& installedHandler()
{
    // Created on first use, so it exists even for a call made during static initialisation.
    static AlertHandler handler;
    return handler;
}
} // namespace

void ShowAlert(const std::string& utf8Text)
{
    if (const AlertHandler& handler = installedHandler())
        handler(utf8Text);
    else
        std::fprintf(stderr, "%s\n", utf8Text.c_str());
}

AlertHandler SetAlertHandler(AlertHandler handler)
{
    AlertHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

} // namespace vadro
