#pragma once
// The program's resources as data: menu 128, accelerator table 128, toolbar
// 128, the string table and the About box (dialog 100). The platform layer
// builds Qt menus, shortcuts, tool bars and dialogs from these tables.
#include <span>

namespace vadro::res {

// One menu item; id 0 is a separator. Texts are UTF-8; "\t" separates the
// shortcut text, "&" marks the mnemonic.
struct MenuItem {
    int id;
    const char* text;
    bool grayed;
};

struct MenuPopup {
    const char* text;
    std::span<const MenuItem> items;
};

// One accelerator: a key in QKeySequence's portable text form and its command.
struct Accelerator {
    const char* keys;
    int id;
};

struct StringEntry {
    int id;
    const char* text; // "prompt\ntooltip" for commands
};

// One control of a dialog template, positions and sizes in dialog units.
enum class ControlKind { Icon, Static, DefPushButton };

struct ControlEntry {
    ControlKind kind;
    int id;
    const char* text; // for an icon: the Qt resource path of the image
    int x, y, cx, cy;
};

struct DialogResource {
    const char* caption;
    const char* fontFamily;
    int fontPointSize;
    int cx, cy; // dialog units
    std::span<const ControlEntry> controls;
};

std::span<const MenuPopup> MainMenu();          // menu 128
std::span<const Accelerator> MainAccelerators(); // accelerator table 128
std::span<const int> MainToolBar();             // toolbar 128: command ids, 0 = separator
const char* ToolBarImage();                     // bitmap 128: one 16x15 image per button
const char* ToolBarImage2x();                   // the same at double size, for screens at scale 2
const char* MainIcon32();                       // icon 128
const char* MainIcon16();
const char* MainIcon64();                       // the icon drawn large, for screens at scale 2
const DialogResource& AboutBox();               // dialog 100

// The string-table entry id, or nullptr when there is none.
const char* FindString(int id);

} // namespace vadro::res
