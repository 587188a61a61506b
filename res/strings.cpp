// The string table: the program's own entries and the standard commands'
// prompts and tooltips (the text before "\n" is the status-bar prompt, the
// text after it the tooltip).
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace vadro::res {
namespace {

constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Vadro\n\nVadro\nVadro 文件 (*.txt)\n.txt\nVadro.Document\nVadro Document"},
    {ID_INPUT_DATA, "输入数据"},
    {ID_MODIFY_DATA, "修改上次输入的数据"},
    {ID_RESULT_ANALYSIS, "分析上次求解的结果: 各目标和约束的满意度, 帕累托检验"},
    {ID_INTERACTIVE_TRADEOFF, "用各目标的参考水平交互地权衡目标: 每次改动立即重新求解"},
    {ID_HELP_TOPICS, "帮助主题"},
    {ID_OPEN_PROBLEM, "打开一个问题文件并求解"},
    {ID_SAVE_PROBLEM, "把上次输入的问题保存到文件"},
    {AFX_IDS_APP_TITLE, "Vadro"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_APP_ABOUT, "Vadro 1.0 (β版)\n关于"},
    // Standard commands.
    {ID_FILE_NEW, "建立新文档\n新建"},
    {ID_FILE_OPEN, "打开一个现有文档\n打开"},
    {ID_FILE_SAVE, "保存活动文档\n保存"},
    {ID_FILE_SAVE_AS, "用新名称保存活动文档\n另存为"},
    {ID_FILE_PRINT_SETUP, "改变打印机及打印选项\n打印设置"},
    {ID_FILE_PRINT, "打印活动文档\n打印"},
    {ID_FILE_PRINT_PREVIEW, "显示整页\n打印预览"},
    {ID_FILE_MRU_FILE1, "打开该文档"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
    {ID_EDIT_UNDO, "撤消最后一步操作\n撤消"},
    {ID_EDIT_CUT, "剪切所选内容，并将其放入剪贴板\n剪切"},
    {ID_EDIT_COPY, "复制所选内容，并将其放入剪贴板\n复制"},
    {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
    {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n显隐工具栏"},
    {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n显隐状态栏"},
    {ID_INDICATOR_CAPS, "大写"},
    {ID_INDICATOR_NUM, "数字"},
    {ID_INDICATOR_SCRL, "滚动"},
    {AFX_IDS_UNTITLED, "无标题"},
};

} // namespace

const char* FindString(int id)
{
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

} // namespace vadro::res
