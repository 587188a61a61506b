/*
 * Carries values between a dialog's edits and its members, one control at a time. DDX_Text passes
 * its formatter and parser to exchangeText, and a DDV_ call then checks the value just stored.
 * Each DDV_ call belongs directly after its DDX_Text, because Fail focuses the edit prepared last.
 */
#include "platform/DataExchange.h"

#include "platform/Controls.h"
#include "platform/DataExchangeText.h"
#include "platform/Dialog.h"
#include "platform/ListBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

namespace vadro::platform {
namespace {

// The prompts name the program in their caption, as the application's own boxes do.
const QString kPromptCaption = QStringLiteral("Vadro");

void prompt(CDataExchange* pDX, const QString& text)
{
    if (pDX->m_bQuiet)
        return;
    MessageBox::show(pDX->m_pDlgWnd->window(), text, kPromptCaption, MessageBox::Icon::Warning,
                     MessageBox::Buttons::Ok);
}

void failWithPrompt(CDataExchange* pDX, const QString& text)
{
    // The prompt comes first because it takes the focus, which Fail then gives to the rejected
    // edit.
    prompt(pDX, text);
    pDX->Fail();
}

// Shows value in edit id, or reads it back; text that is no value of the
// kind leaves value alone, prompts with notValue and fails the exchange.
template <class Value, class Format, class Parse>
void exchangeText(CDataExchange* pDX, int id, Value& value, Format format, Parse parse, const QString& notValue)
{
    if (pDX->failed())
        return;
    QLineEdit* edit = pDX->PrepareEditCtrl(id);
    // An id without an edit is skipped without failing the exchange, and value stays as it was.
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(format(value));
        return;
    }
    if (const auto read = parse(edit->text()))
        value = *read;
    else
        failWithPrompt(pDX, notValue);
}

} // namespace

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate, bool quiet)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog), m_bQuiet(quiet)
{
}

QLineEdit* CDataExchange::PrepareEditCtrl(int id)
{
    // Noted before the text is parsed, so an edit that is then rejected still counts as reached
    // and CDialog::UpdateData does not mark it as pending.
    m_reachedIds.append(id);
    // Null for a missing control or one of another kind; Fail then moves no focus, rather than
    // selecting an earlier edit.
    m_pLastEdit = qobject_cast<QLineEdit*>(m_pDlgWnd->GetDlgItem(id));
    return m_pLastEdit;
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    if (m_pLastEdit && !m_bQuiet) {
        m_pLastEdit->setFocus(Qt::OtherFocusReason);
        m_pLastEdit->selectAll();
    }
}

void DDX_Control(CDataExchange* pDX, int id, CListBox& control)
{
    // Runs in both directions, so the first successful exchange after a window is created, loading
    // included, binds the wrapper to the new widget.
    if (!pDX->failed())
        control.Attach(qobject_cast<ListBoxWidget*>(pDX->m_pDlgWnd->GetDlgItem(id)));
}

void DDX_Control(CDataExchange* pDX, int id, CButton& control)
{
    if (!pDX->failed())
        control.Attach(qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id)));
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    exchangeText(pDX, id, value, formatIntText, parseIntText, QStringLiteral("请键入一个整数。"));
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    exchangeText(pDX, id, value, formatDoubleText, parseDoubleText, QStringLiteral("请键入一个数。"));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both bounds are allowed: with 1 and 100, 100 passes and 101 prompts. Loading is not checked,
    // so a member out of range is still shown.
    if (pDX->failed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    failWithPrompt(pDX, QStringLiteral("“请填入一个在%1和%2之间的整数。”")
                            .arg(formatIntText(minVal), formatIntText(maxVal)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->failed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    failWithPrompt(pDX, QStringLiteral("“请填入一个在%1和%2之间的数字。”")
                            .arg(formatDoubleText(minVal), formatDoubleText(maxVal)));
}

} // namespace vadro::platform
