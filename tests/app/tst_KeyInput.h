#pragma once
// Key presses delivered as the window system delivers them: the window's
// accelerators see the key first (unless the focused widget claims it, as an
// edit does for its own editing keys), then the focused widget gets it.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Exported by Qt GUI; the window system's path for shortcuts.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace vadro::testing {

// Presses and releases key in window (at its focus widget).
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString())
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text, false, 1))
        return; // an accelerator took it
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types text character by character, as the keyboard would.
inline void TypeText(QWidget* window, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString typed = text.mid(i, length);
        const Qt::Key key = typed == QLatin1String("\n") ? Qt::Key_Return
                            : typed.at(0).isLetter() && typed.at(0).unicode() < 0x80
                                ? Qt::Key(Qt::Key_A + (typed.at(0).toUpper().unicode() - 'A'))
                                : Qt::Key_unknown;
        PressKey(window, key, Qt::NoModifier, typed);
        i += length - 1;
    }
}

} // namespace vadro::testing
