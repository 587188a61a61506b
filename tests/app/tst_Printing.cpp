// Print, preview and PDF export share one print path: the PDF holds the
// document's text, paginated as the preview shows it, with nothing added.
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>
#include <QPageLayout>
#include <QStandardPaths>

#include <gmock/gmock.h>

#include "platform/TextPrinter.h"
#include "res/resource.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;
using vadro::platform::PrintDialogs;

namespace {

// Runs the program in a test fixture, prints its view to PDF files and reads them back with
// poppler's pdfinfo and pdftotext, so page count, text and position are checked on the output
// itself. Dialogs are scripted: setNextAnswer comes before the action that opens one, takeShown
// afterwards tells which were asked for. Each test calls Start first, because the printer, view
// and frame it uses belong to the running program. Without pdfinfo the pages are counted from the
// PDF's bytes; without pdftotext the checks that need it are skipped.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // EXPECT only records the failure, so a tool that does not start or runs past 30 seconds still
    // lets the function return what was read, possibly an empty string.
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        // With no match captured(1) is empty and toInt gives 0, so a PDF that pdfinfo cannot read
        // counts as no pages.
        return pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
    }
    // Without poppler: count the page objects.
    return int(ReadBytes(pdf).count("/Type /Page\n") + ReadBytes(pdf).count("/Type /Page\r"));
}

// pdftotext chooses its own spacing and ends pages with form feeds, so all whitespace goes before
// texts are compared: "a b\n\fc" becomes "abc". The parameter is a copy; the caller's string stays
// as it was.
QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

using PrintingTest = ShellTest;

// The file the print dialog itself (not the seam) offers for printing to a
// file; the dialog is cancelled once it has set itself up.
QString FileOfferedByThePrintDialog(QPrinter* printer, QWidget* parent)
{
    PrintDialogs::setTestMode(false);
    QString offered;
    int ticks = 0;
    QTimer poll;
    // execPrintDialog blocks until the dialog closes, so this runs from the dialog's own event
    // loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // A tick counts only while a print dialog is the active modal widget: four are let pass
        // and the fifth reads the field, about 100 ms at 20 ms each.
        if (!dialog || ++ticks < 5)
            return;
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            offered = field->text();
        // Rejected even if no field was found; otherwise the call below would never return.
        dialog->reject();
    });
    poll.start(20);
    // EXPECT rather than ASSERT, so test mode is switched on again even when this fails.
    EXPECT_FALSE(PrintDialogs::execPrintDialog(printer, parent));
    PrintDialogs::setTestMode(true);
    return offered;
}

TEST_F(PrintingTest, PdfHoldsTheTextOnTheSamePagesAsThePreview)
{
    ASSERT_TRUE(Start());
    QStringList lines;
    // Each line is distinct, the last being "约束150 = 450.00", so a lost or repeated line shows in
    // the comparison.
    for (int i = 1; i <= 150; ++i)
        lines.append(QStringLiteral("约束%1 = %2.00").arg(i).arg(i * 3));
    View()->SetReportText(lines.join(QLatin1Char('\n')));
    const QString pdf = TempPath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));

    int sideBySide = 1;
    const int previewPages = PrintDialogs::execPreview(
        m_app->Printer(), Frame(), [this](QPrinter* printer) { View()->print(printer); }, sideBySide);
    // On a single page the comparison of counts would say nothing about where pages break.
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(PdfPageCount(pdf), previewPages);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; the text was not compared";
    // The final "-" sends the text to standard output, where RunTool reads it as UTF-8.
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
    // The folder does not exist, so the printer cannot create its output file.
    m_app->Printer()->setOutputFileName(TempPath(QStringLiteral("no-such-folder/out.pdf")));
    // The dialog must be accepted, or the command would end before it tries to print.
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
    // PdfPageCount gives 0 for a file it cannot read, so 1 also shows that a PDF was written.
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

} // namespace

namespace {

QMarginsF MarginsInMillimetres(QPrinter* printer) { return printer->pageLayout().margins(QPageLayout::Millimeter); }

bool Near(const QMarginsF& a, const QMarginsF& b)
{
    // The tolerance, in millimetres, absorbs rounding when margins are converted between units.
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01
           && std::abs(a.right() - b.right()) < 0.01 && std::abs(a.bottom() - b.bottom()) < 0.01;
}

TEST_F(PrintingTest, TextStartsTwentyMillimetresFromThePapersEdge)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Near(MarginsInMillimetres(m_app->Printer()), QMarginsF(20, 20, 20, 20)));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) measures where the text stands";
    View()->SetReportText(QStringLiteral("Xmark line\nsecond"));
    const QString pdf = TempPath(QStringLiteral("margins.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));
    // Word boxes in points (1/72 inch); 20 mm is 56.7 points.
    const QString boxes = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // [^>]* cannot leave the tag, so the captured coordinates belong to the word Xmark itself.
    const QRegularExpression first(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Xmark"));
    const QRegularExpressionMatch box = first.match(boxes);
    ASSERT_TRUE(box.hasMatch()) << boxes.toStdString();
    EXPECT_NEAR(box.captured(1).toDouble(), 56.7, 1.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 56.7, 4.0); // the line's ascent above the letters
}

TEST_F(PrintingTest, PageSetupIsRememberedWhenAcceptedOnly)
{
    ASSERT_TRUE(Start());
    QPageLayout chosen = m_app->Printer()->pageLayout();
    chosen.setOrientation(QPageLayout::Landscape);
    // Four different values, so exchanged sides would be noticed after the restart.
    chosen.setMargins(QMarginsF(25, 12.5, 15, 30));
    m_app->Printer()->setPageLayout(chosen); // what the user set in the page set-up
    PrintDialogs::setNextAnswer(true);
    Action(ID_FILE_PRINT_SETUP)->trigger();
    // Closing and starting again leaves only what was stored; the printer's changed layout alone
    // would prove nothing.
    CloseProgram();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Near(MarginsInMillimetres(m_app->Printer()), QMarginsF(25, 12.5, 15, 30)));
    EXPECT_EQ(m_app->Printer()->pageLayout().orientation(), QPageLayout::Landscape);

    QPageLayout declined = m_app->Printer()->pageLayout();
    declined.setMargins(QMarginsF(5, 5, 5, 5));
    m_app->Printer()->setPageLayout(declined);
    PrintDialogs::setNextAnswer(false); // 取消
    Action(ID_FILE_PRINT_SETUP)->trigger();
    CloseProgram();

    ASSERT_TRUE(Start());
    // A left margin of 25 is neither the declined 5 nor the initial 20, so the accepted layout was
    // kept.
    EXPECT_TRUE(Near(MarginsInMillimetres(m_app->Printer()), QMarginsF(25, 12.5, 15, 30)));
}

TEST_F(PrintingTest, APrintoutIsNamedAfterItsDocumentAndAPdfOfferedBesideIt)
{
    const QString document = CopyFixture(QStringLiteral("utf8-lf.txt"));
    ASSERT_TRUE(Start({document}));
    EXPECT_EQ(m_app->Printer()->docName(), QStringLiteral("utf8-lf.txt"));
    EXPECT_EQ(PrintDialogs::suggestedFile(), TempPath(QStringLiteral("utf8-lf.pdf")));

    const QString pdf = TempPath(QStringLiteral("named.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_THAT(RunTool(QStringLiteral("pdfinfo"), {pdf}).toStdString(), ::testing::HasSubstr("utf8-lf.txt"));
    }

    Action(ID_FILE_NEW)->trigger();
    // A new document has no folder of its own, so the suggestion moves to the home folder.
    EXPECT_EQ(PrintDialogs::suggestedFile(), QDir::home().filePath(m_app->Printer()->docName() + QStringLiteral(".pdf")));
    // With an empty name the check above would still pass, on a file called just ".pdf".
    EXPECT_FALSE(m_app->Printer()->docName().isEmpty());
}

// The second print of a session offers the document printed now, not the
// PDF the first one wrote (which the printer remembers as its output file).
TEST_F(PrintingTest, EveryPrintOffersTheCurrentDocumentsNameForAPdf)
{
    const QString first = CopyFixture(QStringLiteral("utf8-lf.txt"));
    ASSERT_TRUE(Start({first}));
    QPrinter* printer = m_app->Printer();
    EXPECT_EQ(FileOfferedByThePrintDialog(printer, Frame()), TempPath(QStringLiteral("utf8-lf.pdf")));
    // What the dialog leaves behind after printing to a file.
    printer->setOutputFormat(QPrinter::PdfFormat);
    // This leftover name is what the second dialog must not offer.
    printer->setOutputFileName(TempPath(QStringLiteral("first-printout.pdf")));

    Action(ID_FILE_NEW)->trigger();
    // Read after the new document is made, since docName changes with it.
    const QString untitled = QDir::home().filePath(printer->docName() + QStringLiteral(".pdf"));
    EXPECT_EQ(FileOfferedByThePrintDialog(printer, Frame()), untitled);
}

} // namespace
