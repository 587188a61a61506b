// Menu 128, the main frame's menu bar.
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace vadro::res {
namespace {

// The letters after "&" should differ within one popup, here N, O, S, A, P, V, R and X, or a key
// press no longer picks a single item.
constexpr MenuItem kFile[] = {
    {ID_FILE_NEW, "新建(&N)\tCtrl+N", false},
    {ID_FILE_OPEN, "打开(&O)...\tCtrl+O", false},
    {ID_FILE_SAVE, "保存(&S)\tCtrl+S", false},
    {ID_FILE_SAVE_AS, "另存为(&A)...", false},
    {0, nullptr, false},
    {ID_FILE_PRINT, "打印(&P)...\tCtrl+P", false},
    {ID_FILE_PRINT_PREVIEW, "打印预览(&V)", false},
    {ID_FILE_PRINT_SETUP, "打印设置(&R)...", false},
    {0, nullptr, false},
    {ID_FILE_MRU_FILE1, "最近文件", true}, // replaced by the recent-file list
    {0, nullptr, false},
    {ID_APP_EXIT, "退出(&X)", false},
};

constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z", false},
    {0, nullptr, false},
    {ID_EDIT_CUT, "剪切(&T)\tCtrl+X", false},
    {ID_EDIT_COPY, "复制(&C)\tCtrl+C", false},
    {ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V", false},
};

// MenuItem has no checked flag, so whether a bar is currently shown cannot be told from this
// table.
constexpr MenuItem kView[] = {
    {ID_VIEW_TOOLBAR, "工具栏(&T)", false},
    {ID_VIEW_STATUS_BAR, "状态栏(&S)", false},
};

// The grayed flag is only the state at start: this table is constant, so enabling an item has to
// happen on the menu built from it.
constexpr MenuItem kPlanning[] = {
    {ID_INPUT_DATA, "输入数据(&I)\tCtrl+I", false},
    {0, nullptr, false},
    {ID_MODIFY_DATA, "修改数据(&M)\tCtrl+M", false},
    {0, nullptr, false},
    {ID_OPEN_PROBLEM, "打开问题(&O)...\tCtrl+Shift+O", false},
    {ID_SAVE_PROBLEM, "保存问题(&S)...\tCtrl+Shift+S", false},
    {0, nullptr, false},
    {ID_RESULT_ANALYSIS, "结果分析(&A)...", true}, // enabled by the first solve
    {ID_INTERACTIVE_TRADEOFF, "交互权衡(&T)...", true}, // enabled by the first solve
};

constexpr MenuItem kHelp[] = {
    {ID_HELP_TOPICS, "帮助主题(&H)\tF1", false},
    {ID_APP_ABOUT, "关于 Vadro(&A)...", false},
};

// The order here is the order on the menu bar. Each entry views one of the arrays above without
// copying it, and its length follows the array.
constexpr MenuPopup kMenu[] = {
    {"文件(&F)", kFile},
    {"编辑(&E)", kEdit},
    {"查看(&V)", kView},
    {"规划(&L)", kPlanning},
    {"帮助(&H)", kHelp},
};

} // namespace

// The returned view and the item views inside it stay valid for the whole run, because the arrays
// have static storage.
std::span<const MenuPopup> MainMenu() { return kMenu; }

} // namespace vadro::res
