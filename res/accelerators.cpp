// Accelerator table 128.
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace vadro::res {
namespace {

// A command may have several keys, as ID_EDIT_COPY has Ctrl+C and Ctrl+Ins, so an id does not pick
// out one row. The menu repeats one key per command as plain text after the tab, so a changed key
// has to be changed there too.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+H", ID_HELP_TOPICS},
    {"Ctrl+I", ID_INPUT_DATA},
    {"Ctrl+M", ID_MODIFY_DATA},
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},
    {"F1", ID_HELP_TOPICS},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+Shift+O", ID_OPEN_PROBLEM},
    {"Ctrl+Shift+S", ID_SAVE_PROBLEM},
};

} // namespace

std::span<const Accelerator> MainAccelerators() { return kAccelerators; }

} // namespace vadro::res
