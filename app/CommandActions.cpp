/*
 * Builds one QAction for each non-zero id in the menu, accelerator and toolbar tables, scanned in
 * that order, so a command listed in several of them still gets a single action. The menu text is
 * looked up first because it decides which shortcut leads and whether the shortcuts sit on the
 * command or on a key-only companion. All actions are children of the given owner, and the
 * returned CommandActions holds plain pointers to them.
 */
#include "app/CommandActions.h"

#include <QAction>
#include <QKeySequence>
#include <QList>

#include "res/ResourceTables.h"

namespace vadro {
namespace {

// An id that no menu holds gives an empty string, which MakeAction takes as a command without a
// menu text.
QString MenuText(int id)
{
    for (const res::MenuPopup& popup : res::MainMenu())
        for (const res::MenuItem& item : popup.items)
            if (item.id == id)
                return QString::fromUtf8(item.text);
    return QString();
}

// The accelerators of id; the one the menu text shows comes first.
QList<QKeySequence> Shortcuts(int id, const QString& menuText)
{
    // With "Open\tCtrl+O" the part after the tab gives Ctrl+O; with no tab the sequence is empty
    // and nothing leads the list.
    const QKeySequence shown(menuText.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
    QList<QKeySequence> keys;
    if (!shown.isEmpty())
        keys.append(shown);
    for (const res::Accelerator& accel : res::MainAccelerators()) {
        const QKeySequence key(QString::fromLatin1(accel.keys), QKeySequence::PortableText);
        if (accel.id == id && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void SetPrompts(QAction* action, int id)
{
    const char* entry = res::FindString(id);
    if (!entry)
        return;
    const QString text = QString::fromUtf8(entry);
    action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    const QString tip = text.section(QLatin1Char('\n'), 1, 1);
    if (!tip.isEmpty())
        action->setToolTip(tip);
}

// Accelerators of a command whose menu text shows none: a separate action
// that triggers the command and follows its enabled state.
QAction* MakeKeyOnlyAction(QAction* command, const QList<QKeySequence>& keys, QObject* owner)
{
    auto* keysAction = new QAction(owner);
    keysAction->setShortcuts(keys);
    // The connection below reports changes only, so the present state is copied first.
    keysAction->setEnabled(command->isEnabled());
    QObject::connect(keysAction, &QAction::triggered, command, &QAction::trigger);
    QObject::connect(command, &QAction::enabledChanged, keysAction, &QAction::setEnabled);
    return keysAction;
}

QAction* MakeAction(int id, QObject* owner, CommandActions& actions)
{
    auto* action = new QAction(owner);
    const QString text = MenuText(id);
    action->setText(text);
    const QList<QKeySequence> keys = Shortcuts(id, text);
    if (text.contains(QLatin1Char('\t')) || text.isEmpty())
        action->setShortcuts(keys);
    else if (!keys.isEmpty())
        actions.addKeyOnly(MakeKeyOnlyAction(action, keys, owner));
    SetPrompts(action, id);
    action->setData(id);
    return action;
}

} // namespace

CommandActions CreateCommandActions(QObject* owner)
{
    CommandActions actions;
    auto add = [&](int id) {
        // Id 0 is a separator, and a second insert would replace the action already stored.
        if (id != 0 && !actions.contains(id))
            actions.insert(id, MakeAction(id, owner, actions));
    };
    for (const res::MenuPopup& popup : res::MainMenu())
        for (const res::MenuItem& item : popup.items)
            add(item.id);
    for (const res::Accelerator& accel : res::MainAccelerators())
        add(accel.id);
    for (int id : res::MainToolBar())
        add(id);
    return actions;
}

} // namespace vadro
