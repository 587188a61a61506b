#pragma once
// The main frame's commands as QActions, made from the resource tables: the
// menu text (with its shortcut text after a tab), every accelerator of the
// command (the one named in the menu text first), the status-bar prompt and
// the tooltip from the string table.
//
// A menu shows an action's first shortcut beside a text that names none; so
// a command whose menu text has no shortcut text but has accelerators keeps
// them on a key-only action that triggers it, and the menu shows exactly the
// text of menu 128. (帮助主题 names F1, its first key; Ctrl+H works too.)
#include <QHash>
#include <QList>

class QAction;
class QObject;

namespace vadro {

class CommandActions {
public:
    QAction* value(int id) const { return m_byId.value(id); }
    bool contains(int id) const { return m_byId.contains(id); }
    void insert(int id, QAction* action) { m_byId.insert(id, action); }
    void addKeyOnly(QAction* action) { m_keyOnly.append(action); }
    // Every action, key-only ones included: the frame adds them all so that
    // the accelerators work whether or not a menu shows the command.
    QList<QAction*> values() const { return m_byId.values() + m_keyOnly; }

private:
    QHash<int, QAction*> m_byId;
    QList<QAction*> m_keyOnly;
};

// One action per command of menu 128, accelerator table 128 and toolbar 128,
// owned by owner.
CommandActions CreateCommandActions(QObject* owner);

} // namespace vadro
