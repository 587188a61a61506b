// A value whose edit was left while the exchange stopped at an earlier,
// rejected edit waits; once that edit is corrected, OK reads the waiting
// value before it closes the dialog, even with no edit focused at the time.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include "input_driver.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"

namespace vadro::platform {
namespace {

namespace drive = vadro::tests::drive;

enum { kCount = 101, kValue = 102, kList = 103 };

const char* const kFonts[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Sans Serif", nullptr};
const ControlTemplate kControls[] = {
    {kCount, ControlKind::Edit, 10, 10, 40, 12, "", TabStop | AutoHScroll},
    {kValue, ControlKind::Edit, 10, 30, 40, 12, "", TabStop | AutoHScroll},
    {kList, ControlKind::ListBox, 60, 10, 40, 40, "", TabStop | VScroll},
    {IDOK, ControlKind::DefPushButton, 110, 10, 40, 14, "OK", TabStop},
    {IDCANCEL, ControlKind::PushButton, 110, 30, 40, 14, "Cancel", TabStop},
};
const DialogTemplate kTemplate{1, "pending", 160, 60, 10, kFonts, kControls};

// A count checked 1 ... 5 whose edit stores nothing on leaving (as the weight
// and stretch-coefficient edits outside their mode), and a value stored when
// its edit loses the focus.
class PendingDialog : public CDialog {
public:
    PendingDialog() : CDialog(kTemplate) {}

    int m_nCount = 1;
    double m_dValue = 0.0;
    double m_dStored = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCount, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 5);
        DDX_Text(pDX, kValue, m_dValue);
    }

    std::span<const MessageMapEntry> GetMessageMap() const override
    {
        static const MessageMapEntry map[] = {
            OnNotification(EN_KILLFOCUS, kValue, &PendingDialog::OnKillfocusValue)};
        return map;
    }

private:
    void OnKillfocusValue()
    {
        UpdateData(true);
        m_dStored = m_dValue;
    }
};

TEST(DialogPending, OkDeliversTheWaitingValueOnceTheBlockingEditIsCorrected)
{
    MessageBox::takeShown();
    PendingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.window()->show();
    dialog.window()->activateWindow();
    ASSERT_TRUE(drive::waitForWindowActive(dialog.window()));
    auto* count = qobject_cast<QLineEdit*>(dialog.GetDlgItem(kCount));
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(kList));
    count->setText(QStringLiteral("9"));

    drive::click(dialog.GetDlgItem(kValue));
    drive::type(dialog.window(), QStringLiteral("2.5"));
    drive::click(list->viewport()); // the value's exchange stops at the count
    EXPECT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), count);
    drive::click(list->viewport()); // the count's edit stores nothing: the focus stays on the list
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(dialog.m_dStored, 0.0) << "still waiting";

    count->setText(QStringLiteral("3"));
    drive::click(dialog.GetDlgItem(IDOK));

    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(dialog.m_dStored, 2.5);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    dialog.DestroyWindow();
}

} // namespace
} // namespace vadro::platform
