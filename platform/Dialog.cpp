#include "platform/Dialog.h"

#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/DialogWindow.h"
#include "platform/ListBox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <utility>

namespace vadro::platform {
namespace {

std::function<void(CDialog&)>& modalDriver()
{
    static std::function<void(CDialog&)> driver;
    return driver;
}

QWidget* makeListBox(const ControlTemplate& control, QWidget* parent)
{
    auto* list = new ListBoxWidget(parent);
    list->setHorizontalScrollBarPolicy(control.style & HScroll ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(control.style & VScroll ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    return list;
}

QWidget* makeLabel(const ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(control.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A label shows its text in the dialog's text font while the text fits its
// box, wrapped at word boundaries; a text that would not (a prompt whose
// blank before the colon sends the colon alone to a line below the box)
// takes the largest smaller size that fits, so that none of it is cut off.
void fitLabelText(QLabel* label)
{
    QFont font = label->parentWidget()->font();
    const QSizeF box = label->size();
    while (font.pointSizeF() > 6.0) {
        const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap,
                                                               label->text());
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

// The room the available screen leaves a window's client area, with
// allowance for the window manager's caption and borders.
QSize clientRoom(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QStyle* style = window->style();
    const int border = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return screen->availableGeometry().size() - QSize(border, border + caption);
}

QWidget* makeButton(const ControlTemplate& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    button->setAutoDefault(true);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

QWidget* makeGroupBox(QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    // A frame drawn behind the controls it surrounds; it never takes a click.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* makeControl(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Edit: return new EditWidget(control.style & AutoHScroll, parent);
    case ControlKind::ListBox: return makeListBox(control, parent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: return makeButton(control, parent);
    case ControlKind::Label: return makeLabel(control, parent);
    case ControlKind::RadioButton: return new QRadioButton(QString::fromUtf8(control.text), parent);
    case ControlKind::GroupBox: return makeGroupBox(parent);
    }
    return nullptr;
}

} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : m_template(dialogTemplate), m_pParent(parent)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

void CDialog::setModalDriverForTests(std::function<void(CDialog&)> driver)
{
    modalDriver() = std::move(driver);
}

int CDialog::DoModal()
{
    createWindow();
    initialise();
    if (m_nModalResult == -1) {
        if (modalDriver()) {
            m_pWindow->show();
            m_pWindow->activateWindow();
            modalDriver()(*this);
        } else {
            m_pWindow->exec();
        }
    }
    const int result = m_nModalResult == -1 ? IDCANCEL : m_nModalResult;
    DestroyWindow();
    return result;
}

bool CDialog::Create()
{
    createWindow();
    initialise();
    return m_pWindow != nullptr;
}

void CDialog::windowGoing()
{
    m_bEnding = true;
    QObject::disconnect(m_focusConnection);
}

void CDialog::DestroyWindow()
{
    windowGoing();
    delete m_pWindow.data();
    m_pWindow = nullptr;
    m_controls.clear();
    m_editIds.clear();
}

void CDialog::createWindow()
{
    DestroyWindow();
    m_bEnding = false;
    m_nModalResult = -1;
    m_nUpdateDataDepth = 0;
    m_nQuietDepth = 0;
    m_nKillFocusEdit = -1;
    m_pendingEdits.clear();
    QWidget* parent = m_pParent ? m_pParent : QApplication::activeWindow();
    m_pWindow = new DialogWindow(*this, parent);
    m_pWindow->setWindowTitle(QString::fromUtf8(m_template.caption));
    const DialogBaseUnits units = dialogBaseUnits(dialogFont(m_template));
    m_pWindow->setFont(dialogTextFont(m_template));
    MakeFixedSizeDialog(m_pWindow, mapDialogRect(units, 0, 0, m_template.cx, m_template.cy).size(), true);
    for (const ControlTemplate& control : m_template.controls)
        createControl(control, units);
    arrangeControls();
    fitToScreen();
    m_focusConnection = QObject::connect(qApp, &QApplication::focusChanged, m_pWindow,
                                         [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
}

void CDialog::createControl(const ControlTemplate& control, const DialogBaseUnits& units)
{
    QWidget* widget = makeControl(control, m_pWindow);
    widget->setGeometry(mapDialogRect(units, control.x, control.y, control.cx, control.cy));
    // Only tab stops take part in the Tab order; other controls take the focus on a click.
    if (control.kind != ControlKind::Label && control.kind != ControlKind::GroupBox)
        widget->setFocusPolicy(control.style & TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // A click on Cancel leaves the focus where it is: taking it would run the
    // focused edit's kill-focus handler, whose range prompt would swallow the
    // click, and Cancel validates nothing.
    if (control.id == IDCANCEL && control.kind == ControlKind::PushButton)
        widget->setFocusPolicy(control.style & TabStop ? Qt::TabFocus : Qt::NoFocus);
    if (control.id != -1)
        m_controls.insert(control.id, widget);
    const int id = control.id;
    if (control.kind == ControlKind::Edit)
        m_editIds.insert(widget, id);
    else if (auto* list = qobject_cast<ListBoxWidget*>(widget))
        QObject::connect(list, &ListBoxWidget::selectionChangedByUser, m_pWindow,
                         [this, id] { notify(id, LBN_SELCHANGE); });
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QObject::connect(button, &QAbstractButton::clicked, m_pWindow,
                         [this, id] { notify(id, BN_CLICKED); });
}

// A screen too small for the designed size (a large scale factor on a small
// screen) gets the window as large as it has room for, the controls scrolling
// inside it at their designed places; Tab scrolls the control it reaches
// into view, so every control, 计算 and 取消 included, can be reached.
void CDialog::fitToScreen()
{
    const QSize designed = m_pWindow->size();
    const QSize room = clientRoom(m_pWindow);
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return;
    auto* content = new QWidget;
    content->setFixedSize(designed);
    const QObjectList children = m_pWindow->children();
    for (QObject* child : children)
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            const QRect place = widget->geometry();
            widget->setParent(content);
            widget->setGeometry(place);
        }
    auto* scroller = new QScrollArea(m_pWindow);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(content);
    const QSize fitted = designed.boundedTo(room);
    MakeFixedSizeDialog(m_pWindow, fitted, true);
    scroller->setGeometry(QRect(QPoint(0, 0), fitted));
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, content](QWidget*, QWidget* now) {
        if (now && content->isAncestorOf(now))
            scroller->ensureWidgetVisible(now);
    });
}

void CDialog::arrangeControls()
{
    // Group boxes lie beneath the controls that they frame; the Tab order is
    // the template order.
    QWidget* previous = nullptr;
    const QObjectList children = m_pWindow->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (qobject_cast<QGroupBox*>(widget))
            widget->lower();
        else if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

void CDialog::initialise()
{
    if (!OnInitDialog() || m_nModalResult != -1)
        return;
    for (const ControlTemplate& control : m_template.controls)
        if (control.style & TabStop) {
            if (QWidget* first = GetDlgItem(control.id))
                first->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // Enter and a click on the button store the same: the value in the edit
    // that has the focus is handled first, as the focus leaving it would.
    const int failuresBefore = m_nFailedExchanges;
    deliverFocusedKillFocus();
    if (m_nFailedExchanges != failuresBefore)
        return; // that exchange has prompted already; the dialog stays open
    deliverPendingEdits();
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    if (!m_pWindow || m_bEnding)
        return;
    m_bEnding = true;
    m_nModalResult = result;
    m_pWindow->QDialog::done(result);
}

void CDialog::deliverFocusedKillFocus()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && m_editIds.contains(focused))
        notify(m_editIds.value(focused), EN_KILLFOCUS);
}

void CDialog::markPending(int editId)
{
    if (!m_pendingEdits.contains(editId))
        m_pendingEdits.append(editId);
}

void CDialog::deliverPendingEdits()
{
    if (m_bDeliveringPending || m_pendingEdits.isEmpty() || m_nUpdateDataDepth > 0)
        return;
    m_bDeliveringPending = true;
    ++m_nQuietDepth;
    const QList<int> pending = std::exchange(m_pendingEdits, {});
    for (int id : pending)
        dispatch(id, EN_KILLFOCUS); // a handler stopped short again marks it anew
    --m_nQuietDepth;
    m_bDeliveringPending = false;
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    if (!m_pWindow)
        return false;
    ++m_nUpdateDataDepth;
    CDataExchange exchange(this, bSaveAndValidate, m_nQuietDepth > 0);
    DoDataExchange(&exchange);
    --m_nUpdateDataDepth;
    if (exchange.failed()) {
        ++m_nFailedExchanges;
        // A kill-focus handler whose exchange stopped before its own edit has not read it.
        if (m_nKillFocusEdit >= 0 && !exchange.reached(m_nKillFocusEdit))
            markPending(m_nKillFocusEdit);
    }
    return !exchange.failed();
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

std::span<const CDialog::MessageMapEntry> CDialog::GetMessageMap() const
{
    return {};
}

void CDialog::notify(int id, int notification)
{
    if (!m_pWindow || m_bEnding)
        return;
    const bool command = notification == BN_CLICKED && (id == IDOK || id == IDCANCEL);
    if (m_nUpdateDataDepth > 0 && !command)
        return;
    if (command) {
        dispatch(id, notification);
        return;
    }
    // Values still waiting are read before anything else can change what they stand for.
    if (notification == EN_KILLFOCUS)
        m_pendingEdits.removeAll(id);
    deliverPendingEdits();
    dispatch(id, notification);
}

void CDialog::dispatch(int id, int notification)
{
    if (!m_pWindow || m_bEnding)
        return;
    for (const MessageMapEntry& entry : GetMessageMap())
        if (entry.id == id && entry.notification == notification) {
            const int outer = std::exchange(m_nKillFocusEdit, notification == EN_KILLFOCUS ? id : -1);
            (this->*entry.handler)();
            m_nKillFocusEdit = outer;
            return;
        }
    if (notification == BN_CLICKED && id == IDOK)
        OnOK();
    else if (notification == BN_CLICKED && id == IDCANCEL)
        OnCancel();
}

void CDialog::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!old || !m_editIds.contains(old))
        return;
    // The dialog no longer the active window (another window, the window
    // manager's own handling of a click): the edit keeps the dialog's focus
    // and is read when the focus moves on inside the dialog. Reading it now
    // could only bring up a range prompt the user never asked for.
    if (!now && m_pWindow && old->window() == m_pWindow && !m_pWindow->isActiveWindow())
        return;
    const int id = m_editIds.value(old);
    // The exchange's prompt took the focus: the value is read later, not lost.
    if (m_nUpdateDataDepth > 0) {
        if (id != m_nKillFocusEdit && !m_bEnding)
            markPending(id);
        return;
    }
    notify(id, EN_KILLFOCUS);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    return m_pWindow ? m_controls.value(id, nullptr) : nullptr;
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* item = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(text);
        fitLabelText(label);
    } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setText(text);
    }
}

QString CDialog::GetDlgItemText(int id) const
{
    QWidget* item = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(item))
        return button->text();
    return {};
}

QDialog* CDialog::window() const
{
    return m_pWindow;
}

} // namespace vadro::platform
