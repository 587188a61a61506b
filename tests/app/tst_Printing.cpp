// Print, preview and PDF export share one print path: the PDF holds the
// document's text, paginated as the preview shows it, with nothing added.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/TextPrinter.h"
#include "res/resource.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;
using vadro::platform::PrintDialogs;

namespace {

QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        return pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
    }
    // Without poppler: count the page objects.
    return int(ReadBytes(pdf).count("/Type /Page\n") + ReadBytes(pdf).count("/Type /Page\r"));
}

QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

using PrintingTest = ShellTest;

TEST_F(PrintingTest, PdfHoldsTheTextOnTheSamePagesAsThePreview)
{
    ASSERT_TRUE(Start());
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines.append(QStringLiteral("约束%1 = %2.00").arg(i).arg(i * 3));
    View()->SetReportText(lines.join(QLatin1Char('\n')));
    const QString pdf = TempPath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));

    int sideBySide = 1;
    const int previewPages = PrintDialogs::execPreview(
        m_app->Printer(), Frame(), [this](QPrinter* printer) { View()->print(printer); }, sideBySide);
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(PdfPageCount(pdf), previewPages);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; the text was not compared";
    const QString extracted = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_EQ(Squeezed(extracted), Squeezed(View()->toPlainText())); // nothing added, nothing lost
}

TEST_F(PrintingTest, PrintPreviewAndSetupGoThroughTheirDialogs)
{
    ASSERT_TRUE(Start());
    View()->SetReportText(QStringLiteral("one page"));
    PrintDialogs::setNextAnswer(false);
    Action(ID_FILE_PRINT)->trigger();
    Action(ID_FILE_PRINT_PREVIEW)->trigger();
    Action(ID_FILE_PRINT_SETUP)->trigger();
    EXPECT_EQ(PrintDialogs::takeShown(),
              (QStringList{QStringLiteral("print"), QStringLiteral("preview"), QStringLiteral("setup")}));
    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    EXPECT_EQ(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 1);
}

TEST_F(PrintingTest, APrintThatCannotStartShowsAMessage)
{
    ASSERT_TRUE(Start());
    View()->SetReportText(QStringLiteral("one page"));
    m_app->Printer()->setOutputFormat(QPrinter::PdfFormat);
    m_app->Printer()->setOutputFileName(TempPath(QStringLiteral("no-such-folder/out.pdf")));
    PrintDialogs::setNextAnswer(true);
    Action(ID_FILE_PRINT)->trigger();
    const auto shown = vadro::platform::MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("打印失败"))) << shown[0].text.toStdString();
}

TEST_F(PrintingTest, EmptyTextPrintsOneBlankPage)
{
    ASSERT_TRUE(Start());
    const QString pdf = TempPath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

} // namespace
