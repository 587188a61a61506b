#pragma once
// The main frame's commands as QActions, made from the resource tables: the
// menu text (with its shortcut text after a tab), every accelerator of the
// command (the one named in the menu text first), the status-bar prompt and
// the tooltip from the string table.
#include <QHash>

class QAction;
class QObject;

namespace vadro {

using CommandActions = QHash<int, QAction*>;

// One action per command of menu 128, accelerator table 128 and toolbar 128,
// owned by owner.
CommandActions CreateCommandActions(QObject* owner);

} // namespace vadro
