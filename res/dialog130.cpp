/*
 * Describes the problem input dialog as a constant table of controls and hands it out as one
 * shared DialogTemplate. Each row gives the id, kind, position, size, text and style bits of a
 * control, using the short names defined first. The dialog's behaviour is not here: the texts and
 * sizes are only its starting state.
 */
#include "res/dialog130.h"

#include "res/resource.h"

namespace vadro::res {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using enum platform::ControlStyle;

constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kList = ControlKind::ListBox;
// Labels that have an id of their own, such as IDC_STATIC_COST, can be found by it. The rows with
// IDC_STATIC all carry -1 and cannot be told apart by id.
constexpr ControlKind kLabel = ControlKind::Label;
// Of the three radio buttons only IDC_RADIO_DEFAULT, the first in the table, has the Group style.
// By the usual dialog convention a group runs on to the next control with that style, so the order
// of these rows matters and a Group flag added between them would split the choice.
constexpr ControlKind kRadio = ControlKind::RadioButton;
// The group boxes have no caption and act as plain frames, nested and overlapping. The one at 8, 0
// of 373 by 93 surrounds the whole objective part, while the one at 147, 0 of 40 by 93 frames just
// the list that spans x = 151 to 183.
constexpr ControlKind kGroup = ControlKind::GroupBox;
// Style bits are combined with |. AutoHScroll lets a value longer than the narrow box be typed;
// IDC_EDIT_COST is the one edit that takes TabStop alone.
constexpr unsigned kValueEdit = TabStop | AutoHScroll;
// The vertical scroll bar lets a list hold more entries than its height shows.
constexpr unsigned kChooser = TabStop | VScroll;
// For the two equation lists, whose lines grow with the number of variables and may be wider than
// the 142 units of the box, hence the horizontal bar.
constexpr unsigned kEquations = TabStop | VScroll | HScroll;

// In template order, which is also the Tab order. Positions and sizes in dialog units.
constexpr ControlTemplate kControls[] = {
    {IDC_EDIT_OBJECTIVES, kEdit, 65, 8, 25, 12, "", kValueEdit},
    {IDC_EDIT_VARIABLES, kEdit, 65, 25, 25, 12, "", kValueEdit},
    {IDC_EDIT_COST, kEdit, 65, 65, 40, 12, "", TabStop},
    {IDC_LIST_OBJECTIVE, kList, 151, 26, 32, 61, "", kChooser},
    {IDC_LIST_COST, kList, 191, 26, 31, 61, "", kChooser},
    {IDC_EDIT_CONSTRAINTS, kEdit, 65, 110, 25, 12, "", kValueEdit},
    {IDC_EDIT_TECH, kEdit, 65, 138, 40, 12, "", kValueEdit},
    {IDC_LIST_CONSTRAINT, kList, 107, 125, 34, 72, "", kChooser},
    {IDC_LIST_TECH, kList, 143, 125, 23, 72, "", kChooser},
    {IDC_LIST_WEIGHT, kList, 11, 230, 24, 31, "", kChooser},
    {IDC_EDIT_WEIGHT, kEdit, 65, 249, 34, 12, "", kValueEdit},
    {IDOK_BUTTON, ControlKind::DefPushButton, 329, 232, 50, 14, "计算", TabStop},
    {IDCANCEL_BUTTON, ControlKind::PushButton, 329, 247, 50, 14, "取消", TabStop},
    {IDC_STATIC, kLabel, 10, 8, 54, 8, "目标方程个数:", StyleNone},
    {IDC_STATIC, kLabel, 10, 25, 42, 8, "变量个数:", StyleNone},
    {IDC_STATIC_COST, kLabel, 10, 52, 53, 25, "第1个目标方程的X 1对应的价值系数C11:", StyleNone},
    {IDC_STATIC, kLabel, 10, 112, 51, 8, "约束方程个数:", StyleNone},
    {IDC_STATIC_TECH, kLabel, 10, 126, 53, 25, "第1个约束方程的X 1对应的技术系数A11:", StyleNone},
    {IDC_STATIC, kLabel, 151, 8, 34, 16, "当前目标方程:", StyleNone},
    {IDC_STATIC, kLabel, 191, 8, 34, 16, "当前价值系数:", StyleNone},
    {IDC_STATIC, kLabel, 108, 99, 27, 21, "当前约束方程:", StyleNone},
    {IDC_STATIC, kLabel, 143, 99, 22, 24, "当前技术系数A:", StyleNone},
    {IDC_STATIC, kLabel, 110, 8, 37, 11, "目标条件:", StyleNone},
    {IDC_LIST_SENSE, kList, 112, 26, 26, 19, "", kChooser},
    {IDC_STATIC, kLabel, 167, 99, 19, 18, "等式类型:", StyleNone},
    {IDC_STATIC, kLabel, 187, 99, 18, 19, "右端项:", StyleNone},
    {IDC_LIST_RELATION, kList, 167, 125, 19, 27, "", kChooser},
    {IDC_LIST_RHS, kList, 186, 125, 23, 73, "", kChooser},
    {IDC_LIST_OBJECTIVE_SET, kList, 235, 26, 142, 66, "", kEquations},
    {IDC_LIST_CONSTRAINT_SET, kList, 235, 125, 142, 73, "", kEquations},
    {IDC_STATIC, kLabel, 235, 15, 134, 8, "目标方程组:", StyleNone},
    {IDC_STATIC, kLabel, 235, 109, 94, 9, "约束条件方程组：", StyleNone},
    {IDC_STATIC_RHS, kLabel, 10, 155, 52, 25, "第1个约束方程对应的右端项B1:", StyleNone},
    {IDC_EDIT_RHS, kEdit, 65, 168, 40, 12, "", kValueEdit},
    {IDC_STATIC_STRETCH, kLabel, 10, 184, 53, 26, "第1个约束方程对应的伸缩变量D1:", StyleNone},
    {IDC_EDIT_STRETCH, kEdit, 65, 196, 40, 12, "", kValueEdit},
    {IDC_STATIC, kLabel, 212, 99, 18, 16, "伸缩变量:", StyleNone},
    {IDC_LIST_STRETCH, kList, 210, 125, 24, 73, "", kChooser},
    {IDC_LIST_OBJ_STRETCH, kList, 102, 230, 24, 31, "", kChooser},
    {IDC_EDIT_OBJ_STRETCH, kEdit, 155, 249, 34, 12, "", kValueEdit},
    {IDC_STATIC_NONNEGATIVE, kLabel, 110, 199, 267, 17, "Static", StyleNone},
    {IDC_RADIO_DEFAULT, kRadio, 194, 218, 26, 10, "默认", Group},
    {IDC_RADIO_WEIGHT, kRadio, 11, 218, 50, 11, "加权系数:", StyleNone},
    {IDC_STATIC, kGroup, 8, 0, 373, 93, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 93, 373, 125, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 213, 306, 50, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 121, 98, 31, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 147, 98, 35, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 177, 98, 41, "", StyleNone},
    {IDC_RADIO_OBJ_STRETCH, kRadio, 102, 218, 62, 11, "目标伸缩系数:", StyleNone},
    {IDC_STATIC_WEIGHT, kLabel, 37, 244, 25, 16, "加权系数W1:", StyleNone},
    {IDC_STATIC_OBJ_STRETCH, kLabel, 128, 244, 24, 16, "伸缩系数OD1:", StyleNone},
    {IDC_LIST_PARAM, kList, 223, 218, 90, 44, "", kChooser},
    {IDC_STATIC, kGroup, 106, 0, 42, 93, "", StyleNone},
    {IDC_STATIC, kGroup, 147, 0, 40, 93, "", StyleNone},
    {IDC_STATIC, kGroup, 186, 0, 40, 93, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 0, 99, 46, "", StyleNone},
    {IDC_STATIC, kGroup, 107, 93, 36, 105, "", StyleNone},
    {IDC_STATIC, kGroup, 142, 93, 24, 105, "", StyleNone},
    {IDC_STATIC, kGroup, 8, 213, 93, 50, "", StyleNone},
    {IDC_STATIC, kGroup, 100, 213, 91, 50, "", StyleNone},
    {IDC_STATIC, kGroup, 166, 93, 21, 105, "", StyleNone},
    {IDC_STATIC, kGroup, 186, 93, 25, 105, "", StyleNone},
    {IDC_STATIC, kGroup, 210, 93, 24, 105, "", StyleNone},
};

// "System" is a Windows font; these render the Chinese labels at the same size.
constexpr const char* kFonts[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", nullptr};

} // namespace

const platform::DialogTemplate& dialog130()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The size of 390 by 265 has to enclose the outer frames, which reach x = 8 + 373 = 381
    // and y = 213 + 50 = 263.
    static const platform::DialogTemplate dialog{
        IDD_DIALOG_MATRIX_INPUT, "VADRO1.0", 390, 265, 10, kFonts, kControls};
    return dialog;
}

} // namespace vadro::res
