#include "platform/ToolWindow.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vadro::platform {

void FitOverOwner(QWidget* window)
{
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    const QRect available = screen->availableGeometry();
    // The frame is known once the window has been shown; before that allow
    // for a usual title bar and border.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isEmpty())
        frame = QSize(16, 40);
    const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
    const QSize size = wanted.boundedTo(available.size() - frame);
    const QRect over = owner ? owner->frameGeometry() : available;
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(over.center());
    const int left = available.left() + frame.width() / 2;
    const int top = available.top() + frame.height() - frame.width() / 2; // the title bar is on top
    placed.moveLeft(std::clamp(placed.left(), left, left + available.width() - frame.width() - size.width()));
    placed.moveTop(std::clamp(placed.top(), top, top + available.height() - frame.height() - size.height()));
    // The geometry without the frame, so that the window's middle lies over
    // the owner's whatever the frame turns out to be.
    window->setGeometry(placed);
}

} // namespace vadro::platform
