#pragma once
// User input for widget tests: clicks and keys delivered the way the window
// system delivers them (spontaneous events to the window, which routes them:
// a click gives the focus before the widget sees it, keys go to the focus
// widget). These are the entry points that Qt Test itself uses for windows,
// declared here so that widget clicks take the same road.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers mods, const QString& text = QString(),
                                    bool autorep = false, ushort count = 1);

namespace vadro::tests::drive {

inline int nextTimestamp()
{
    static int timestamp = 0;
    return timestamp += 1000; // far enough apart that no two clicks make a double click
}

// A left click at pos (the centre when null) of widget.
inline void click(QWidget* widget, QPoint pos = QPoint())
{
    if (pos.isNull())
        pos = widget->rect().center();
    QWindow* window = widget->window()->windowHandle();
    const QPointF global = widget->mapToGlobal(pos);
    const QPointF local = window->mapFromGlobal(global.toPoint());
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, nextTimestamp());
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, nextTimestamp());
}

// A key pressed and released in the window of widget (it goes to the focus widget).
inline void key(QWidget* widget, int keyCode, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = QString())
{
    QWindow* window = widget->window()->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, keyCode, mods, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, keyCode, mods, text);
}

// Typing text (ASCII) into whatever has the focus in widget's window.
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        key(widget, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

inline bool waitForWindowActive(QWidget* window, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!window->isActiveWindow() && timer.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return window->isActiveWindow();
}

} // namespace vadro::tests::drive
