#pragma once
// Dialog 130, the problem input dialog: its template as data.
#include "platform/DialogTemplate.h"

namespace vadro::res {

const platform::DialogTemplate& dialog130();

} // namespace vadro::res
