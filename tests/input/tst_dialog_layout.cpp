// Dialog 130 as built from its template: positions, sizes, frames, caption,
// Tab order and labels; a screenshot for a person to look at.
#include "tst_dialog_fixture.h"

#include "input/DlgMatrixInputTexts.h"
#include "platform/DialogTemplate.h"
#include "res/dialog130.h"

#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

using namespace vadro::platform;

namespace vadro::tests {
namespace {

QList<QWidget*> childWidgets(QWidget* window)
{
    QList<QWidget*> widgets;
    for (QObject* child : window->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widgets << widget;
    return widgets;
}

TEST(DialogUnits, MapEdgesSeparatelyWithRounding)
{
    const DialogBaseUnits units{7, 17};
    // 65 * 7 / 4 = 113.75 -> 114, (65 + 25) * 7 / 4 = 157.5 -> 158; (8 + 12) * 17 / 8 = 42.5 -> 43.
    EXPECT_EQ(mapDialogRect(units, 65, 8, 25, 12), QRect(114, 17, 44, 26));
    EXPECT_EQ(mapDialogRect(units, 0, 0, 390, 265), QRect(0, 0, 683, 563));
}

class DialogLayoutTest : public InputDialogTest {
protected:
    void ExpectEveryTextAndFrameToFit();
};

TEST_F(DialogLayoutTest, EveryControlSitsWhereTheTemplateSaysInPixels)
{
    open();
    const DialogTemplate& dialog130 = res::dialog130();
    const DialogBaseUnits units = dialogBaseUnits(dialogFont(res::dialog130()));
    const QList<QWidget*> widgets = childWidgets(dialog.window());
    // Group boxes are stacked beneath the rest, so compare by geometry, not by position in the list.
    QList<QRect> built;
    for (QWidget* widget : widgets)
        built << widget->geometry();
    ASSERT_EQ(widgets.size(), static_cast<int>(dialog130.controls.size()));
    for (const ControlTemplate& control : dialog130.controls) {
        const QRect expected = mapDialogRect(units, control.x, control.y, control.cx, control.cy);
        EXPECT_TRUE(built.contains(expected)) << "control " << control.id << " at " << control.x
                                              << "," << control.y;
        if (control.id != -1) {
            EXPECT_EQ(dialog.GetDlgItem(control.id)->geometry(), expected) << control.id;
        }
    }
    EXPECT_EQ(dialog.window()->size(), mapDialogRect(units, 0, 0, 390, 265).size());
    // Neither maximised nor resized (a minimise button it has).
    EXPECT_FALSE(dialog.window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.window()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(dialog.window()->minimumSize(), dialog.window()->maximumSize());
}

TEST_F(DialogLayoutTest, SeventeenFramesCaptionFontAndLabels)
{
    open();
    EXPECT_EQ(dialog.window()->findChildren<QGroupBox*>().size(), 17);
    EXPECT_EQ(dialog.window()->windowTitle(), QStringLiteral("VADRO1.0"));
    EXPECT_EQ(QFontInfo(dialog.window()->font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(dialogFont(res::dialog130()).pointSize(), 10); // the dialog units' font
    EXPECT_LE(dialog.window()->font().pointSizeF(), 10.0);  // the texts', no taller than a unit line
    QStringList labels;
    for (QLabel* l : dialog.window()->findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {"目标方程个数:", "变量个数:", "约束方程个数:", "当前目标方程:",
                             "当前技术系数A:", "约束条件方程组：", "加权系数W1:", "伸缩系数OD1:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(1));
    EXPECT_EQ(ok->text(), QStringLiteral("计算"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog.GetDlgItem(2))->text(), QStringLiteral("取消"));
}

// The template order, except that a constraint is entered as A, B, D: its
// right-hand side and stretch value follow its coefficient.
TEST_F(DialogLayoutTest, TabVisitsTheTabStopsInTemplateOrderWithAConstraintsEditsTogether)
{
    open();
    // In the default mode the greyed weight and stretch-coefficient lists and
    // edits are passed over.
    const int order[] = {IDC_EDIT_OBJECTIVES, IDC_EDIT_VARIABLES, IDC_EDIT_COST, IDC_LIST_OBJECTIVE,
                         IDC_LIST_COST, IDC_EDIT_CONSTRAINTS, IDC_EDIT_TECH, IDC_EDIT_RHS, IDC_EDIT_STRETCH,
                         IDC_LIST_CONSTRAINT, IDC_LIST_TECH, 1, 2, IDC_LIST_SENSE,
                         IDC_LIST_RELATION, IDC_LIST_RHS, IDC_LIST_OBJECTIVE_SET,
                         IDC_LIST_CONSTRAINT_SET, IDC_LIST_STRETCH, IDC_LIST_PARAM};
    ASSERT_EQ(focused(), dialog.GetDlgItem(IDC_EDIT_OBJECTIVES)); // the first tab stop
    for (int id : order) {
        EXPECT_EQ(focused(), dialog.GetDlgItem(id)) << "expected " << id;
        pressTab();
    }
    EXPECT_EQ(focused(), dialog.GetDlgItem(IDC_EDIT_OBJECTIVES)); // round again
    for (QRadioButton* radio : dialog.window()->findChildren<QRadioButton*>())
        EXPECT_EQ(radio->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DialogLayoutTest, RadioButtonsFormOneGroup)
{
    open();
    clickButton(IDC_RADIO_WEIGHT);
    clickButton(IDC_RADIO_OBJ_STRETCH);
    EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_RADIO_WEIGHT))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_RADIO_DEFAULT))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_RADIO_OBJ_STRETCH))->isChecked());
}

// With the fonts the setup installs, every text is whole inside its control
// and every frame inside the window, for the longest texts the labels take.
TEST_F(DialogLayoutTest, EveryTextAndFrameFitsItsPlace)
{
    open();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "the template's texts" : "the longest prompts");
        if (pass == 1) {
            dialog.SetDlgItemText(IDC_STATIC_NONNEGATIVE, vadro::input::NonNegativityText(30));
            dialog.SetDlgItemText(IDC_STATIC_COST, vadro::input::CostPrompt(4, 29));
            dialog.SetDlgItemText(IDC_STATIC_TECH, vadro::input::TechPrompt(29, 29));
            dialog.SetDlgItemText(IDC_STATIC_RHS, vadro::input::RhsPrompt(29));
            dialog.SetDlgItemText(IDC_STATIC_STRETCH, vadro::input::StretchPrompt(29));
            // Their blank before the colon would send the colon alone to a
            // third line of the two-line label in the dialog's text font.
            dialog.SetDlgItemText(IDC_STATIC_WEIGHT, vadro::input::WeightPrompt(4));
            dialog.SetDlgItemText(IDC_STATIC_OBJ_STRETCH, vadro::input::ObjStretchPrompt(4));
        }
        ExpectEveryTextAndFrameToFit();
    }
}

void DialogLayoutTest::ExpectEveryTextAndFrameToFit()
{
    const QRect window = dialog.window()->rect();
    for (QWidget* widget : childWidgets(dialog.window())) {
        const QRect place = widget->geometry();
        EXPECT_TRUE(window.contains(place)) << place.x() << "," << place.y();
        QString text;
        QRect room = place;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            const QStyle* style = radio->style();
            const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio)
                               + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio)
                               + radio->fontMetrics().horizontalAdvance(radio->text());
            EXPECT_LE(needed, place.width()) << radio->text().toStdString();
            EXPECT_LE(radio->fontMetrics().height(), place.height()) << radio->text().toStdString();
            continue;
        }
        if (text.isEmpty())
            continue;
        const QRect needed = QFontMetrics(widget->font())
                                 .boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), room.width()) << text.toStdString();
        EXPECT_LE(needed.height(), room.height()) << text.toStdString();
    }
}

// On a screen without room for the designed size (run once more at scale 2
// on a 1280 x 900 screen) the window fits the available screen and its
// controls scroll inside it; either way Tab brings 计算 and 取消 into sight.
TEST_F(DialogLayoutTest, FitsTheAvailableScreenWithEveryControlReachable)
{
    open();
    QDialog* window = dialog.window();
    const QRect room = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    const QSize designed = mapDialogRect(dialogBaseUnits(dialogFont(res::dialog130())), 0, 0, 390, 265).size();
    const bool scrolls = window->size() != designed;
    EXPECT_EQ(window->findChild<QScrollArea*>() != nullptr, scrolls);
    RecordProperty("scrolls", scrolls ? 1 : 0);
    for (const int id : {1, 2}) {
        QWidget* button = dialog.GetDlgItem(id);
        for (int tabs = 0; tabs < 40 && focused() != button; ++tabs)
            pressTab();
        ASSERT_EQ(focused(), button) << id;
        const QRect seen(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(seen)) << id;
    }
}

TEST_F(DialogLayoutTest, ScreenshotOfTheOpenDialog)
{
    dialog.m_bHasData = 1;
    dialog.SetNewProblem();
    dialog.m_nVarCount = 25;
    dialog.m_matC.SetSize(3, 25);
    dialog.m_matA.SetSize(3, 25);
    dialog.m_matC(0, 0) = 1.5;
    dialog.m_matA(1, 2) = -2;
    dialog.m_matB(1, 0) = 10;
    dialog.m_matD(1, 0) = 2;
    dialog.m_nRelation[1] = 2;
    dialog.m_nSense[2] = 1;
    dialog.m_bHasData = 1;
    open(1);
    clickButton(IDC_RADIO_WEIGHT);
    const QString path = QStringLiteral(VADRO_BINARY_DIR "/dialog130.png");
    ASSERT_TRUE(dialog.window()->grab().save(path));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace vadro::tests
