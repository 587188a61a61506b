// The print path: pages follow the text, long lines wrap, nothing is added.
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/TextPrinter.h"
#include "platform/Settings.h"

#include <QSettings>

using vadro::platform::PrintText;

namespace {

class TextPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("out.pdf")));
        m_font.setPointSize(10);
    }
    int Pages(const QString& text) { return PrintText(&m_printer, text, m_font); }

    QTemporaryDir m_dir;
    QPrinter m_printer;
    QFont m_font;
};

TEST_F(TextPrinterTest, PageCountFollowsTheLines)
{
    EXPECT_EQ(Pages(QString()), 1);
    EXPECT_EQ(Pages(QStringLiteral("one line")), 1);
    const int tenLines = Pages(QStringLiteral("line\n").repeated(10));
    const int manyLines = Pages(QStringLiteral("line\n").repeated(400));
    EXPECT_EQ(tenLines, 1);
    EXPECT_GT(manyLines, 3);
    EXPECT_EQ(Pages(QStringLiteral("line\n").repeated(800)), 2 * manyLines); // full pages break alike
}

TEST_F(TextPrinterTest, LongLinesWrapAtThePrintableWidth)
{
    const QString word = QStringLiteral("word ");
    const int wrapped = Pages(word.repeated(20000)); // one paragraph, many printed lines
    EXPECT_GT(wrapped, 1);
    EXPECT_EQ(Pages(QString(20000 * 5, QLatin1Char('x'))), wrapped); // no spaces: wrapped anywhere
}

TEST(PreviewPagesSetting, IsOneOrTwoAndOneByDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    EXPECT_EQ(vadro::platform::ReadPreviewPages(settings), 1);
    vadro::platform::WritePreviewPages(settings, 2);
    EXPECT_EQ(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
    EXPECT_EQ(vadro::platform::ReadPreviewPages(settings), 2);
    settings.setValue(QStringLiteral("Settings/PreviewPages"), 7);
    EXPECT_EQ(vadro::platform::ReadPreviewPages(settings), 1);
}

} // namespace
