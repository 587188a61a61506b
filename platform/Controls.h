#pragma once
// Small controls of the dialog layer: the edit, and the button wrapper that
// dialog code uses for radio buttons.
#include <QLineEdit>

class QAbstractButton;

namespace vadro::platform {

// A one-line edit. Without automatic horizontal scrolling it refuses text
// that would grow beyond its box, as the classic edit does. An edit told so
// takes Enter as Tab while its text has been typed into: the focus moves on
// (and the edit's value is handled as it loses the focus) instead of the
// dialog's default button being pressed. Enter in it untouched still presses
// that button.
class EditWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit EditWidget(bool autoHScroll, QWidget* parent = nullptr);

    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool textFitsBox() const;
    template <class Event, class Base> void editKeepingInsideBox(Event* e, Base base);
    bool m_autoHScroll;
    bool m_enterMovesFocus = false;
};

enum { BST_UNCHECKED = 0, BST_CHECKED = 1 };

class CButton {
public:
    void Attach(QAbstractButton* widget) { m_pWidget = widget; }
    QAbstractButton* widget() const { return m_pWidget; }

    void SetCheck(int check); // BST_CHECKED or BST_UNCHECKED; reports nothing
    int GetCheck() const;

private:
    QAbstractButton* m_pWidget = nullptr;
};

} // namespace vadro::platform
