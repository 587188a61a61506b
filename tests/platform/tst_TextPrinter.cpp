// The print path: pages follow the text, long lines wrap, nothing is added.
#include <QFont>
#include <QPrinter>
#include <QProcess>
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

// A report's equation has no blank: it wraps after a "+", between its terms,
// never inside a number, and nothing is added to or lost from its text.
TEST_F(TextPrinterTest, EquationsWrapBetweenTheirTerms)
{
    QString equation = QStringLiteral("max F1(x) = ");
    for (int j = 1; j <= 30; ++j)
        equation += QStringLiteral("%1.123456*x%2%3").arg(1000 + j).arg(j).arg(j < 30 ? QStringLiteral("+") : QString());
    const QStringList lines = vadro::platform::PrintedLines(&m_printer, QStringLiteral("X1 =  1.0\n") + equation, m_font);
    ASSERT_GT(lines.size(), 2) << "the equation must be wider than the page";
    EXPECT_EQ(lines[0], QStringLiteral("X1 =  1.0"));
    EXPECT_EQ(lines.mid(1).join(QString()), equation);
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char('+'))) << lines[i].toStdString();
}

// The report's last line, "X1,X2,...,X30≥ 0", wraps after a comma, never
// inside a name and never between "≥" and its 0, whatever the font size.
TEST_F(TextPrinterTest, NameListsWrapAfterAComma)
{
    QString names;
    for (int j = 1; j < 30; ++j)
        names += QStringLiteral("X%1,").arg(j);
    names += QStringLiteral("X30≥ 0");
    int wrapped = 0;
    for (double size = 20; size <= 60; size += 0.5) {
        QFont font = m_font;
        font.setPointSizeF(size);
        const QStringList lines = vadro::platform::PrintedLines(&m_printer, names, font);
        ASSERT_EQ(lines.join(QString()), names) << size;
        wrapped += lines.size() > 1;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(QLatin1Char(','))) << size << ": " << lines[i].toStdString();
        EXPECT_TRUE(lines.last().startsWith(QLatin1Char('X')) && lines.last().endsWith(QStringLiteral("X30≥ 0")))
            << size << ": " << lines.last().toStdString();
    }
    EXPECT_GT(wrapped, 40);
}

// What the print dialog offers is what is printed: a page range, copies
// (painted here when the printer does not make them), collated or not.
TEST_F(TextPrinterTest, PrintsTheChosenPagesAndCopies)
{
    struct Case {
        const char* name;
        int from, to, copies;
        bool collate;
        QStringList sheets; // first line of each sheet
    };
    const Case cases[] = {
        {"all pages", 0, 0, 1, true, {"page1", "page2", "page3"}},
        {"pages 2 to 3", 2, 3, 1, true, {"page2", "page3"}},
        {"page 3 alone", 3, 3, 1, true, {"page3"}},
        {"range beyond the end", 2, 9, 1, true, {"page2", "page3"}},
        {"two copies collated", 1, 2, 2, true, {"page1", "page2", "page1", "page2"}},
        {"two copies uncollated", 1, 2, 2, false, {"page1", "page1", "page2", "page2"}},
    };
    // Three pages, each starting with a line that names it.
    const int linesPerPage = [&] {
        int lines = 1;
        while (Pages(QStringLiteral("x\n").repeated(lines)) == 1) // lines + 1 lines
            ++lines;
        return lines;
    }();
    QString text;
    for (int page = 1; page <= 3; ++page)
        text += QStringLiteral("page%1\n").arg(page) + QStringLiteral("x\n").repeated(linesPerPage - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = m_dir.filePath(QString::fromLatin1(c.name).replace(' ', '_') + ".pdf");
        m_printer.setOutputFileName(pdf);
        m_printer.setPrintRange(c.from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        m_printer.setFromTo(c.from, c.to);
        m_printer.setCopyCount(c.copies);
        m_printer.setCollateCopies(c.collate);
        EXPECT_EQ(PrintText(&m_printer, text.chopped(1), m_font), 3);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        QStringList sheets;
        for (const QString& sheet : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts))
            sheets.append(sheet.section(QLatin1Char('\n'), 0, 0));
        EXPECT_EQ(sheets, c.sheets);
    }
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
