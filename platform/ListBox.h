#pragma once
// A single-selection list box as dialogs use it: entries kept in the order of
// adding, one selection that only the user's own input reports, and a
// horizontal extent that the program sets in pixels.
#include <QListWidget>

namespace vadro::platform {

// The widget. It reports a selection made by the user (a click on an entry,
// keys) with selectionChangedByUser(); selections made by the program are silent.
// A click takes the keyboard focus before it changes the selection, so whoever
// loses the focus sees the selection as it stood before the click.
class ListBoxWidget : public QListWidget {
    Q_OBJECT
public:
    explicit ListBoxWidget(QWidget* parent = nullptr);

    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return m_horizontalExtent; }

signals:
    void selectionChangedByUser();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;

private:
    int m_horizontalExtent = 0;
    bool m_pressedOnEntry = false;
};

// The wrapper that dialog code uses; attached to its widget by the data exchange.
class CListBox {
public:
    static constexpr int LB_ERR = -1;

    void Attach(ListBoxWidget* widget) { m_pWidget = widget; }
    ListBoxWidget* widget() const { return m_pWidget; }

    int AddString(const QString& text);   // index of the new entry
    int DeleteString(int index);          // entries left, or LB_ERR
    int GetCount() const;
    int GetCurSel() const;                // LB_ERR when nothing is selected
    int SetCurSel(int index);             // never reports a selection change
    QString GetText(int index) const;
    void SetHorizontalExtent(int pixels); // width over which the scroll bar scrolls
    int GetHorizontalExtent() const;
    int TextExtent() const;               // width the widest entry's text needs, margins included

private:
    ListBoxWidget* m_pWidget = nullptr;
};

} // namespace vadro::platform
