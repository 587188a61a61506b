#include "platform/ListBox.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace vadro::platform {

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone); // text beyond the box is clipped, not shortened
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBoxWidget::setHorizontalExtent(int pixels)
{
    m_horizontalExtent = std::max(0, pixels);
    updateGeometries();
}

void ListBoxWidget::mousePressEvent(QMouseEvent* e)
{
    // The application gives a list the focus before it delivers a real click;
    // a click made by code must take it too, before the selection moves.
    if (!e->spontaneous() && !hasFocus() && focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    QListWidget::mousePressEvent(e);
    m_pressedOnEntry = e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid();
}

void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    m_pressedOnEntry = e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid();
}

void ListBoxWidget::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    // A click on an entry reports a selection even when it chose the entry
    // already selected, as the classic list box does.
    if (e->button() == Qt::LeftButton && m_pressedOnEntry) {
        m_pressedOnEntry = false;
        emit selectionChangedByUser();
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && !selectedItems().isEmpty())
        emit selectionChangedByUser();
}

void ListBoxWidget::updateGeometries()
{
    // The program, not the text, says how far the list scrolls sideways. It
    // says so through the width of the contents, from which the view itself
    // sets the scroll range and decides whether the as-needed scroll bar
    // shows. A range set over the view's own after its layout would show the
    // bar that the layout had just hidden (or hide the one it showed); each
    // change resizes the viewport, whose resize lays the list out again,
    // without end once the vertical bar is up.
    resizeContents(m_horizontalExtent, contentsSize().height());
    QListWidget::updateGeometries();
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent*) const
{
    // One entry stays selected: no Ctrl+click or click beside the entries
    // takes the selection away.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

int CListBox::AddString(const QString& text)
{
    m_pWidget->addItem(text);
    return m_pWidget->count() - 1;
}

int CListBox::DeleteString(int index)
{
    if (index < 0 || index >= m_pWidget->count())
        return LB_ERR;
    const int selected = GetCurSel();
    delete m_pWidget->takeItem(index);
    m_pWidget->selectionModel()->clear();
    if (selected >= 0 && selected != index)
        SetCurSel(selected > index ? selected - 1 : selected);
    return m_pWidget->count();
}

int CListBox::GetCount() const
{
    return m_pWidget->count();
}

int CListBox::GetCurSel() const
{
    const QModelIndexList rows = m_pWidget->selectionModel()->selectedRows();
    return rows.isEmpty() ? LB_ERR : rows.first().row();
}

int CListBox::SetCurSel(int index)
{
    if (index < 0 || index >= m_pWidget->count()) {
        m_pWidget->selectionModel()->clear();
        return LB_ERR;
    }
    const QModelIndex entry = m_pWidget->model()->index(index, 0);
    m_pWidget->selectionModel()->setCurrentIndex(
        entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pWidget->scrollTo(entry);
    return index;
}

QString CListBox::GetText(int index) const
{
    const QListWidgetItem* entry = m_pWidget->item(index);
    return entry ? entry->text() : QString();
}

void CListBox::SetHorizontalExtent(int pixels)
{
    m_pWidget->setHorizontalExtent(pixels);
}

int CListBox::GetHorizontalExtent() const
{
    return m_pWidget->horizontalExtent();
}

int CListBox::TextExtent() const
{
    return m_pWidget->count() == 0 ? 0 : m_pWidget->sizeHintForColumn(0);
}

} // namespace vadro::platform
