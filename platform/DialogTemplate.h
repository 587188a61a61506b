#pragma once
// A dialog template: the dialog's caption, font and size, and its controls in
// template order (which is also the tab order among the tab stops), with
// positions and sizes in dialog units. CDialog builds Qt widgets from it.
//
// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its character height, so
//   x px = units * avgCharWidth / 4,   y px = units * charHeight / 8
// (each rounded to the nearest pixel, edges mapped separately so that
// adjacent controls stay adjacent).
#include <QFont>
#include <QRect>
#include <QStringList>

#include <span>

namespace vadro::platform {

enum class ControlKind {
    Edit,
    ListBox,
    PushButton,
    DefPushButton, // the button that Enter presses
    Label,
    RadioButton,   // an automatic radio button
    GroupBox,
};

// Control styles, the subset that dialog templates use.
enum ControlStyle : unsigned {
    StyleNone = 0,
    TabStop = 1u << 0,     // takes part in the Tab order
    Group = 1u << 1,       // starts a group of radio buttons
    AutoHScroll = 1u << 2, // edit: the text scrolls as it grows beyond the box
    HScroll = 1u << 3,     // list box: horizontal scroll bar
    VScroll = 1u << 4,     // list box: vertical scroll bar
};

struct ControlTemplate {
    int id;           // -1 for controls that the code never addresses
    ControlKind kind;
    int x, y, cx, cy; // dialog units
    const char* text; // UTF-8
    unsigned style;   // ControlStyle bits
};

struct DialogTemplate {
    int id;
    const char* caption;      // UTF-8
    int cx, cy;               // client size in dialog units
    int pointSize;            // dialog font size
    const char* const* fonts; // dialog font families, most wanted first, null-terminated
    std::span<const ControlTemplate> controls;
};

// The dialog font: the first installed family of the template's list, at its
// size. Its metrics define the dialog units.
QFont dialogFont(const DialogTemplate& dialog);

// The font the controls draw their texts in: the dialog font, made smaller
// by half points until every label and radio-button text of the template
// fits its control, wrapped at word boundaries, and a line of text is no
// taller than a line of dialog units (8 vertical units). Fonts differ from
// the classic "System" font in width and line spacing; without this the
// last line of a label sized for n lines is clipped.
QFont dialogTextFont(const DialogTemplate& dialog);

// The font's base units in pixels: average character width and character height.
struct DialogBaseUnits {
    int avgCharWidth;
    int charHeight;
};
DialogBaseUnits dialogBaseUnits(const QFont& font);

// Maps a rectangle in dialog units to pixels.
QRect mapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);

} // namespace vadro::platform
