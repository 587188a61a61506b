// The list box's horizontal extent against the view's own scroll-bar layout:
// with both scroll bars shown as needed, the extent alone decides the
// sideways range, and refilling the list never lays it out without end.
#include "platform/ListBox.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vadro::platform {
namespace {

struct ExtentCase {
    const char* name;
    int entries;   // enough for a vertical scroll bar from 8 on
    int extent;    // pixels; the viewport is about 180 wide
};

void PrintTo(const ExtentCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListBoxExtentTest : public ::testing::TestWithParam<ExtentCase> {};

// Entries far narrower than the viewport, so the text alone needs no
// horizontal scroll bar whatever the extent says.
TEST_P(ListBoxExtentTest, ExtentAloneSetsTheSidewaysRangeWhileTheListIsRefilled)
{
    const ExtentCase& c = GetParam();
    auto list = std::make_unique<ListBoxWidget>();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->resize(200, 120);
    list->show();
    CListBox box;
    box.Attach(list.get());

    for (int round = 0; round < 3; ++round) {
        while (box.GetCount() != 0)
            box.DeleteString(0);
        for (int i = 0; i < c.entries; ++i)
            box.AddString(QStringLiteral("x%1").arg(i + 1));
        box.SetHorizontalExtent(c.extent);
        QApplication::processEvents();
    }

    QScrollBar* bar = list->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), std::max(0, c.extent - list->viewport()->width()));
    EXPECT_EQ(bar->isVisible(), c.extent > list->viewport()->width());
    EXPECT_EQ(box.GetHorizontalExtent(), c.extent);
}

INSTANTIATE_TEST_SUITE_P(Extents, ListBoxExtentTest,
                         ::testing::Values(ExtentCase{"WiderWithVerticalBar", 30, 350},
                                           ExtentCase{"WiderWithoutVerticalBar", 2, 350},
                                           ExtentCase{"NarrowerWithVerticalBar", 30, 50},
                                           ExtentCase{"NoneWithVerticalBar", 30, 0}),
                         [](const ::testing::TestParamInfo<ExtentCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vadro::platform
