#pragma once
// Placing a tool window of the main window (结果分析, 交互权衡) when it opens:
// as large as its contents ask, never larger than the free area of its
// owner's screen, centred over the owner and kept inside that area.
class QWidget;

namespace vadro::platform {

void FitOverOwner(QWidget* window);

} // namespace vadro::platform
