/*
 * Edits are let through to QLineEdit first and taken back afterwards if the text has outgrown the
 * box, so typing, pasting by key and input-method text share one check.
 */
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace vadro::platform {

EditWidget::EditWidget(bool autoHScroll, QWidget* parent)
    : QLineEdit(parent), m_autoHScroll(autoHScroll)
{
}

bool EditWidget::textFitsBox() const
{
    // Frame and inner margins of the edit take a few pixels on each side.
    constexpr int kInnerMargins = 8;
    return fontMetrics().horizontalAdvance(text()) <= width() - kInnerMargins;
}

template <class Event, class Base>
void EditWidget::editKeepingInsideBox(Event* e, Base base)
{
    if (m_autoHScroll) {
        base(e);
        return;
    }
    const QString before = text();
    const int cursor = cursorPosition();
    base(e);
    // Only growth is taken back, so deleting still works in a text that was already wider than the
    // box.
    if (text().size() > before.size() && !textFitsBox()) {
        setText(before);
        // setText leaves the cursor at the end; this returns it to where the typing took place.
        setCursorPosition(cursor);
    }
}

void EditWidget::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out here; Enter with Shift or
    // Ctrl goes to QLineEdit.
    if (m_enterMovesFocus && enter && isModified() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Cleared so that the next Enter here, without new typing, counts as untouched.
        setModified(false);
        focusNextChild();
        e->accept();
        return;
    }
    editKeepingInsideBox(e, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
}

void EditWidget::inputMethodEvent(QInputMethodEvent* e)
{
    editKeepingInsideBox(e, [this](QInputMethodEvent* m) { QLineEdit::inputMethodEvent(m); });
}

void CButton::SetCheck(int check)
{
    if (check == BST_CHECKED) {
        m_pWidget->setChecked(true);
        return;
    }
    // An exclusive radio button cannot be unchecked directly.
    const bool exclusive = m_pWidget->autoExclusive();
    m_pWidget->setAutoExclusive(false);
    m_pWidget->setChecked(false);
    m_pWidget->setAutoExclusive(exclusive);
}

int CButton::GetCheck() const
{
    return m_pWidget->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace vadro::platform
