// Toolbar 128 and its images: buttons of 16 by 15 pixels, one image per
// button (separators have none), in button order.
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace vadro::res {
namespace {

constexpr int kButtons[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
    ID_FILE_PRINT, 0,
    ID_APP_ABOUT,
};

} // namespace

std::span<const int> MainToolBar() { return kButtons; }
const char* ToolBarImage() { return ":/images/toolbar.png"; }
const char* MainIcon32() { return ":/images/vadro-32.png"; }
const char* MainIcon16() { return ":/images/vadro-16.png"; }
const char* ToolBarImage2x() { return ":/images/toolbar@2x.png"; }
const char* MainIcon64() { return ":/images/vadro-64.png"; }

} // namespace vadro::res
