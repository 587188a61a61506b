// Dialog 100, the About box.
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace vadro::res {
namespace {

// Positions and sizes are in dialog units and have to fit the 235 by 55 box below: the button, for
// example, ends at x = 178 + 50 = 228.
constexpr ControlEntry kControls[] = {
    {ControlKind::Icon, IDC_STATIC, ":/images/vadro-32.png", 11, 17, 20, 20},
    {ControlKind::Static, IDC_STATIC, "Vadro 1.0 (β版)", 40, 12, 119, 8},
    {ControlKind::DefPushButton, IDOK_BUTTON, "确定", 178, 6, 50, 14},
};

constexpr DialogResource kAboutBox = {"关于 Vadro", "宋体", 9, 235, 55, kControls};

} // namespace

const DialogResource& AboutBox() { return kAboutBox; }

} // namespace vadro::res
