// The document: New, Open, Save and Save As on real files, the bytes they
// write, the size limit, atomic saves, the modified flag, the offer to save
// and the recent-file list.
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

#include <functional>

#include "app/ProblemFileCommands.h"
#include "file_size_limit.h"
#include "res/resource.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;
using vadro::platform::FileDialog;
using vadro::platform::MessageBox;

namespace {

// 2^20 - 1 bytes: the largest file the limit tests expect to open, and the most a text may grow to
// by typing or pasting, counted as it would stand in the file and not in characters.
constexpr qsizetype kLimit = 1'048'575;

// size bytes of GBK text in lines of 80 characters and CR LF, ending in fill.
QByteArray LinesOfBytes(qsizetype size, char fill)
{
    // One line is 80 characters plus CR LF, 82 bytes. The division rounds down and the rest is
    // filled without a line end, so the size is exact and no CR LF is cut in half. For kLimit that
    // gives 12787 lines, 1048534 bytes, and a last line of 41 characters.
    QByteArray line(80, fill);
    line.append("\r\n");
    QByteArray bytes = line.repeated(size / line.size());
    bytes.append(QByteArray(size - bytes.size(), fill));
    return bytes;
}

using DocumentTest = ShellTest;

// A fixture class of its own, because a value-parameterised test needs the parameter interface
// beside ShellTest. Each file name then runs as a separate test with a fresh fixture.
class DocumentRoundTrip : public ShellTest, public ::testing::WithParamInterface<const char*> {};

// Takes the bytes from the copy before it is opened, lets the document decode them, and compares
// them with what Save encodes again. Both the encoding and the kind of line end must therefore
// survive the trip through the editor.
TEST_P(DocumentRoundTrip, OpenedFileSavedUnchangedKeepsEveryByte)
{
    ASSERT_TRUE(Start());
    const QString path = CopyFixture(QString::fromLatin1(GetParam()));
    const QByteArray original = ReadBytes(path);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    EXPECT_FALSE(Doc()->IsModified());
    // With the file gone, the comparison below depends on Save writing it anew. Were it left in
    // place, a Save that skips an unmodified document would pass just as well.
    QFile::remove(path);
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(FileDialog::takeShownCount(), 0); // Save goes straight to the document's file
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentRoundTrip,
                         ::testing::Values("report-gbk-crlf.txt", "utf8-lf.txt", "utf8-bom-crlf.txt",
                                           "gbk-lf.txt", "empty.txt"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "gbk-lf.txt" becomes "gbk_lf_txt". The names must also
                             // stay distinct: two files that differ only in punctuation would
                             // clash.
                             std::string name = info.param;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Files that no reading gives back byte for byte open all the same; saving
// never changes their bytes in silence.
TEST_F(DocumentTest, FileThatDoesNotRoundTripOpensAndIsChangedOnlyAfterANote)
{
    ASSERT_TRUE(Start());
    const QString path = TempPath(QStringLiteral("latin1.txt"));
    // The length is given so that the array holds just these 9 bytes: 4 for "caf" and E9, 2 for CR
    // LF, then C2 FA, a whole GBK character, and a lone D2 with no second byte.
    const QByteArray original("caf\xE9\r\n\xC2\xFA\xD2", 9); // Latin-1, then GBK cut off
    WriteBytes(path, original);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    // C2 FA reads as 满, while E9 and D2 each turn into U+FFFD. These two replaced bytes are the
    // ones the note counts further down.
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("caf\uFFFD\n满\uFFFD"));
    EXPECT_FALSE(Doc()->IsModified());

    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier); // unedited: the very same bytes, no note
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());

    TypeText(View(), QStringLiteral("x"));
    // The answer has to be in place before the key press, since the message box is shown and
    // answered while the save runs.
    MessageBox::setNextAnswer(vadro::platform::IDCANCEL);
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    auto shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    // The note gives the number of bytes that could not be read, here E9 and D2.
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("2 个字节"))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::OkCancel);
    EXPECT_EQ(ReadBytes(path), original); // cancelled: nothing written
    EXPECT_TRUE(Doc()->IsModified());

    MessageBox::setNextAnswer(vadro::platform::IDOK);
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(ReadBytes(path), original);
    // The cursor stands at the start after opening, so the typed "x" comes before "caf".
    EXPECT_TRUE(ReadBytes(path).startsWith("xcaf"));
    // Empties the record of shown messages, so that the check at the end sees just those of the
    // last save.
    MessageBox::takeShown();
    TypeText(View(), QStringLiteral("y")); // the file now holds the text: no further note
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    // Some other message may still appear here. What must not come back is the note about bytes,
    // as the first confirmed save has already replaced them.
    shown = MessageBox::takeShown();
    EXPECT_TRUE(shown.isEmpty() || !shown[0].text.contains(QStringLiteral("个字节")));
}

// A report that replaces such a file's text is a new document of its own:
// unsaved work, saved under a name asked for, without the note about bytes
// it does not hold, in GBK; the file it replaced keeps its bytes.
TEST_F(DocumentTest, AReportOverAFileThatDoesNotRoundTripIsSavedWithoutTheNote)
{
    // Opens the unreadable file first and then a problem file, whose report takes the place of the
    // text. The checks then show that neither the path nor the inexact state of the first file
    // carries over to the report.
    ASSERT_TRUE(Start());
    const QString path = TempPath(QStringLiteral("latin1.txt"));
    const QByteArray original("caf\xE9\r\n", 6);
    WriteBytes(path, original);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    const QString problem = TempPath(QStringLiteral("p.vlp"));
    WriteBytes(problem, "max 1 2\n1 1 <= 6 1\n");
    ASSERT_TRUE(m_app->ProblemFiles()->OpenProblemFile(problem));
    // Messages from opening the problem are dropped here, so that the later check for silence
    // covers the save alone.
    MessageBox::takeShown();
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->isWindowModified());
    EXPECT_FALSE(Doc()->IsInexact());

    const QString reportPath = TempPath(QStringLiteral("report.txt"));
    FileDialog::setNextFileName(reportPath);
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    // One dialog for a plain Save proves that the report has no path of its own yet. Had it kept
    // the old path, Save would have overwritten latin1.txt.
    EXPECT_EQ(FileDialog::takeShownCount(), 1);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(path), original);
    const QByteArray saved = ReadBytes(reportPath);
    // A1 DD is the two-byte GBK form of ≥. In UTF-8 the same character takes three bytes, so this
    // ending also tells the encodings apart.
    EXPECT_TRUE(saved.endsWith("X1,X2\xA1\xDD 0")) << saved.toStdString();
}

// Sets a text with a bare line feed and compares the saved file byte by byte. The line feed comes
// out as CR LF, λ as the GBK pair A6 CB, and no line end is added after the last line.
TEST_F(DocumentTest, NewDocumentAndReportAreSavedAsGbkWithCrLf)
{
    ASSERT_TRUE(Start());
    View()->SetReportText(QStringLiteral("满意度 λ = 1\n目标函数值:"));
    const QString path = TempPath(QStringLiteral("report"));
    FileDialog::setNextFileName(path + QStringLiteral(".txt"));
    Action(ID_FILE_SAVE_AS)->trigger();
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".txt")),
              QByteArray("\xC2\xFA\xD2\xE2\xB6\xC8 \xA6\xCB = 1\r\n\xC4\xBF\xB1\xEA\xBA\xAF\xCA\xFD\xD6\xB5:"));
    // The "[*]" is Qt's place for the modified mark. windowTitle() returns it as it was set,
    // whether or not the window is modified.
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("report.txt[*] - Vadro"));
}

TEST_F(DocumentTest, EmptyTextSavesAsZeroBytesAndNewEmptiesTheText)
{
    ASSERT_TRUE(Start());
    const QString path = TempPath(QStringLiteral("empty-out.txt"));
    FileDialog::setNextFileName(path);
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    // Checked separately because QFileInfo gives size 0 for a missing file too, so the size alone
    // would not show that anything was written.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // SetReportText leaves the modified flag alone, so the document just saved still counts as
    // unmodified and New needs no answer prepared for an offer to save.
    View()->SetReportText(QStringLiteral("report"));
    PressKey(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("无标题[*] - Vadro"));
}

TEST_F(DocumentTest, CharacterThatGbkLacksIsSavedLosslesslyAsGb18030)
{
    ASSERT_TRUE(Start());
    const QString path = CopyFixture(QStringLiteral("report-gbk-crlf.txt"));
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    // Opening leaves the cursor at the start. Without this move the new character would come
    // first, and the expected bytes below, which append it, would not match.
    View()->moveCursor(QTextCursor::End);
    TypeText(View(), QStringLiteral("\U0001F600"));
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    const auto shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("GB18030")));
    // GB18030 keeps the two-byte codes of GBK, so the old content is expected unchanged and just
    // the four bytes of the new character are added.
    QByteArray expected = ReadBytes(ShellFixture(QStringLiteral("report-gbk-crlf.txt")));
    expected.append("\x94\x39\xFC\x36"); // U+1F600 in GB18030
    EXPECT_EQ(ReadBytes(path), expected);

    // Opened again, the text comes back whole and saving it again is silent.
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    EXPECT_TRUE(View()->toPlainText().endsWith(QStringLiteral("\U0001F600")));
    // No message this time: the file is already GB18030 when it is read, so this save does not
    // change its encoding.
    Doc()->DoFileSave();
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(DocumentTest, FileOfTheLimitOpensAndOneByteMoreIsRefused)
{
    ASSERT_TRUE(Start());
    const QString fits = TempPath(QStringLiteral("fits.txt"));
    const QString tooLarge = TempPath(QStringLiteral("too-large.txt"));
    // Different fill letters for the two files make the text in the view show which of them was
    // loaded.
    WriteBytes(fits, LinesOfBytes(kLimit, 'a'));
    WriteBytes(tooLarge, LinesOfBytes(kLimit + 1, 'b'));

    ASSERT_TRUE(m_app->OpenDocumentFile(fits));
    const QString opened = View()->toPlainText();
    EXPECT_TRUE(opened.startsWith(QStringLiteral("aaaa")));
    EXPECT_FALSE(m_app->OpenDocumentFile(tooLarge));
    const auto shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("该文件太大，无法打开。"));
    EXPECT_EQ(View()->toPlainText(), opened); // the current text stays
    EXPECT_EQ(Doc()->GetPathName(), fits);

    // The text cannot grow past the limit by typing or pasting either.
    View()->moveCursor(QTextCursor::End);
    // The file already uses every byte allowed, so one more letter is refused, as is each
    // character of the paste. Refused input must not set the modified flag either, which the last
    // check covers.
    TypeText(View(), QStringLiteral("x"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    View()->paste();
    EXPECT_EQ(View()->toPlainText(), opened);
    EXPECT_FALSE(Doc()->IsModified());
}

// Starts 3 bytes below the limit and counts what each edit costs in the file. The line break takes
// 2 and leaves 1, 汉 needs 2 and is refused, and "x" takes the last one. Counting characters
// instead would let 汉 in and push the saved file past kLimit.
TEST_F(DocumentTest, TypingAndPastingStopAtTheLimitInFileBytes)
{
    ASSERT_TRUE(Start());
    const QString path = TempPath(QStringLiteral("almost.txt"));
    WriteBytes(path, LinesOfBytes(kLimit - 3, 'a'));
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    View()->moveCursor(QTextCursor::End);
    TypeText(View(), QStringLiteral("\n"));        // CR LF: 2 bytes
    TypeText(View(), QStringLiteral("汉"));     // 2 more in GBK: refused
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    View()->paste();                                     // only "x" fits
    Doc()->DoFileSave();
    const QByteArray saved = ReadBytes(path);
    EXPECT_EQ(saved.size(), kLimit);
    EXPECT_TRUE(saved.endsWith("aaa\r\nx"));
}

// Tries Save As on two targets that cannot be created and checks after each that the document is
// still tied to its old path and still modified. The second round thus starts from the same state
// as the first.
TEST_F(DocumentTest, FailedSaveNamesTheFileAndTheReasonAndKeepsTheOldFile)
{
    ASSERT_TRUE(Start());
    const QString path = CopyFixture(QStringLiteral("gbk-lf.txt"));
    const QByteArray original = ReadBytes(path);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    TypeText(View(), QStringLiteral("changed "));

    // A folder that is really a file, and a folder that has vanished.
    const QString underAFile = path + QStringLiteral("/report.txt");
    // Nothing creates the folder "gone", so a save there must fail and not make the folder by
    // itself.
    const QString vanished = TempPath(QStringLiteral("gone/report.txt"));
    for (const QString& target : {underAFile, vanished}) {
        FileDialog::setNextFileName(target);
        Action(ID_FILE_SAVE_AS)->trigger();
        const auto shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), 1) << target.toStdString();
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("保存文档失败。\n") + QDir::toNativeSeparators(target)));
        // The heading and the path are separated by one line feed, so a second one means that more
        // text follows the path.
        EXPECT_GT(shown[0].text.count(QLatin1Char('\n')), 1); // a reason follows
        EXPECT_TRUE(Doc()->IsModified());
        // A failed Save As must not take over the new name, or the next Save would go to a target
        // that cannot be written.
        EXPECT_EQ(Doc()->GetPathName(), path);
    }
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("gbk-lf")).size(), 1); // no leftovers
}

// A write cut short (here by a limit on file sizes, as a full disk would) is
// a failed save: the old file stays whole and the reason is shown.
TEST_F(DocumentTest, SaveCutShortKeepsTheOldFileAndSaysWhy)
{
    ASSERT_TRUE(Start());
    const QString path = TempPath(QStringLiteral("old.txt"));
    const QByteArray original("old text\r\n");
    WriteBytes(path, original);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    // 100 letters and the 10 bytes of the old text make 110 bytes, well over the 64 allowed below.
    TypeText(View(), QString(100, QLatin1Char('x')));
    {
        // The inner block keeps the limit object alive for the save alone; it is gone before the
        // files are read and checked.
        const FileSizeLimit limit(64);
        // Without a limit in force the save would succeed, and the checks below would fail for a
        // misleading reason.
        ASSERT_TRUE(limit.active());
        Action(ID_FILE_SAVE)->trigger();
    }
    const auto shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("保存文档失败。\n") + QDir::toNativeSeparators(path) +
                                         QLatin1Char('\n')))
        << shown[0].text.toStdString();
    // Split at line feeds, section 0 is the heading and section 1 the path, so whatever starts at
    // section 2 is the reason.
    EXPECT_FALSE(shown[0].text.section(QLatin1Char('\n'), 2).isEmpty()) << "a reason follows";
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(path), original);
    // Counts the files with "old" in their names. A temporary file named after the target and left
    // behind would make it two.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("old")).size(), 1); // no leftovers
}

// Sets a report once on an unmodified and once on a modified document. The flag stays as it was
// both times: typing sets it, and a save clears it together with the window's mark.
TEST_F(DocumentTest, ModifiedFlagFollowsTheUsersEditsOnly)
{
    ASSERT_TRUE(Start());
    View()->SetReportText(QStringLiteral("the report"));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("the report"));
    TypeText(View(), QStringLiteral("!"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->isWindowModified());
    View()->SetReportText(QStringLiteral("another report"));
    EXPECT_TRUE(Doc()->IsModified()); // left as it was
    FileDialog::setNextFileName(TempPath(QStringLiteral("saved.txt")));
    Doc()->DoFileSave();
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->isWindowModified());
}

// One answer to the offer and what New must then do. The two outcomes are independent: Save drops
// the text after writing it, Don't Save drops it unwritten, and Cancel does neither.
struct OfferCase {
    const char* name;
    int answer;
    bool textKept;    // New did not happen
    bool fileWritten; // the text was saved first
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveOffer : public ShellTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SaveOffer, NewAsksBeforeDroppingAModifiedText)
{
    ASSERT_TRUE(Start());
    TypeText(View(), QStringLiteral("draft"));
    const QString path = TempPath(QStringLiteral("draft.txt"));
    // Prepared for every case, though just the Save case should reach the file dialog. If another
    // answer saved the text after all, draft.txt would exist and the last check would fail.
    FileDialog::setNextFileName(path);
    MessageBox::setNextAnswer(GetParam().answer);
    PressKey(Frame(), Qt::Key_N, Qt::ControlModifier);
    const auto shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::SaveDiscardCancel);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("无标题")));
    EXPECT_EQ(View()->toPlainText(), GetParam().textKept ? QStringLiteral("draft") : QString());
    EXPECT_EQ(QFileInfo::exists(path), GetParam().fileWritten);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOffer,
                         ::testing::Values(OfferCase{"Save", vadro::platform::IDYES, false, true},
                                           OfferCase{"DontSave", vadro::platform::IDNO, false, false},
                                           OfferCase{"Cancel", vadro::platform::IDCANCEL, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancels the offer once for Open and once for Exit. Open must then return false and keep the
// draft, and Exit must leave the window open. The messages are counted together at the end, one
// for each.
TEST_F(DocumentTest, OpenAndExitAlsoOfferToSave)
{
    ASSERT_TRUE(Start());
    TypeText(View(), QStringLiteral("draft"));
    MessageBox::setNextAnswer(vadro::platform::IDCANCEL);
    EXPECT_FALSE(m_app->OpenDocumentFile(CopyFixture(QStringLiteral("utf8-lf.txt"))));
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("draft"));
    MessageBox::setNextAnswer(vadro::platform::IDCANCEL);
    Action(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(MessageBox::takeShown().size(), 2);
}

// "保存" in the offer, then Save As cancelled: nothing is dropped.
TEST_F(DocumentTest, SaveChosenThenSaveAsCancelledAbortsNewOpenAndExit)
{
    ASSERT_TRUE(Start());
    TypeText(View(), QStringLiteral("draft"));
    const QString other = CopyFixture(QStringLiteral("utf8-lf.txt"));
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The steps run one after another on the same draft. This works because each must leave the
    // text and the modified flag untouched, so the next one is offered a save again.
    const Step steps[] = {
        {"New", [this] { Action(ID_FILE_NEW)->trigger(); }},
        {"Open", [this, other] { m_app->OpenDocumentFile(other); }},
        {"Exit", [this] { Action(ID_APP_EXIT)->trigger(); }},
    };
    for (const Step& step : steps) {
        // Names the step in any failure message, as the checks are the same lines for all three.
        SCOPED_TRACE(step.name);
        MessageBox::setNextAnswer(vadro::platform::IDYES);
        FileDialog::setNextFileName(QString()); // Save As cancelled
        step.act();
        // Exactly one offer and one file dialog: the cancelled Save As must neither ask again nor
        // let the action go on.
        EXPECT_EQ(MessageBox::takeShown().size(), 1);
        EXPECT_EQ(FileDialog::takeShownCount(), 1);
        EXPECT_EQ(View()->toPlainText(), QStringLiteral("draft"));
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Frame()->isVisible());
    }
}

TEST_F(DocumentTest, ARecentFileThatNoLongerOpensIsRemoved)
{
    ASSERT_TRUE(Start());
    const QString kept = TempPath(QStringLiteral("kept.txt"));
    const QString gone = TempPath(QStringLiteral("gone.txt"));
    WriteBytes(kept, "kept");
    WriteBytes(gone, "gone");
    ASSERT_TRUE(m_app->OpenDocumentFile(kept));
    ASSERT_TRUE(m_app->OpenDocumentFile(gone));
    // The newest comes first, so the file about to be removed is at the head and the other must
    // move up to fill its place.
    ASSERT_EQ(m_app->RecentFiles(), (QStringList{gone, kept}));
    QFile::remove(gone);
    emit Frame()->recentFileChosen(gone); // the menu entry chosen
    EXPECT_EQ(MessageBox::takeShown().size(), 1); // why it did not open
    EXPECT_EQ(m_app->RecentFiles(), QStringList{kept});
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("gone")); // the text shown stays
    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), kept);
    // The old second entry must be deleted and not just left unused, or it would come back when
    // the list is read at the next start.
    EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File2")));
}

TEST_F(DocumentTest, RecentFileListKeepsTheFourNewestInSettingsAndMenu)
{
    ASSERT_TRUE(Start());
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths.append(TempPath(QStringLiteral("recent%1.txt").arg(i)));
        WriteBytes(paths.last(), QByteArray("file ") + QByteArray::number(i));
        ASSERT_TRUE(m_app->OpenDocumentFile(paths.last()));
    }
    // Index i holds file i + 1, so this runs from recent5 down to recent2; recent1 has been pushed
    // out by the fifth.
    const QStringList newest{paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(m_app->RecentFiles(), newest);

    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File%1").arg(i + 1)).toString(), newest[i]);
    EXPECT_FALSE(settings.contains(QStringLiteral("Recent File List/File5")));

    QMenu* file = Frame()->menuBar()->actions().first()->menu();
    QStringList entries;
    // Recent files are told from the other entries by a text that begins with its shortcut, as in
    // "&1 ". The count of 4 holds as long as no other visible entry begins with "&".
    for (QAction* a : file->actions())
        if (a->isVisible() && a->text().startsWith(QLatin1Char('&')))
            entries.append(a->text());
    EXPECT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.first(), QStringLiteral("&1 ") + QDir::toNativeSeparators(paths[4]));

    // Choosing an entry in the menu opens that file and moves it to the top.
    QAction* third = nullptr;
    for (QAction* a : file->actions())
        if (a->text().startsWith(QStringLiteral("&3 ")))
            third = a;
    ASSERT_NE(third, nullptr);
    // popup() returns at once, unlike exec(), so the test can select the entry and press Return
    // itself. The choice then goes through the menu as a user's would.
    file->popup(QPoint(0, 0));
    file->setActiveAction(third);
    QTest::keyClick(file, Qt::Key_Return);
    file->hide();
    // Objects handed to deleteLater() wait for an event loop to delete them. None is running in
    // the test body, so the pending deletions are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("file 3"));
    EXPECT_EQ(m_app->RecentFiles().first(), paths[2]);

    // A restarted program reads the list back.
    CloseProgram();
    ASSERT_TRUE(Start());
    // The list was 5, 4, 3, 2. Choosing recent3 moves it to the front without doubling it, which
    // gives 3, 5, 4, 2.
    EXPECT_EQ(m_app->RecentFiles(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
}

TEST_F(DocumentTest, LongLinesWrapOnScreenAndStayOneLineInTheFile)
{
    ASSERT_TRUE(Start());
    Frame()->resize(400, 300);
    EXPECT_EQ(View()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(View()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Each part is 60 letters, a space and 5 Chinese characters, so four of them make one line of
    // 264 characters, too long for a window 400 pixels wide.
    const QString line = QString(60, QLatin1Char('w')).append(QStringLiteral(" 很长的一行")).repeated(4);
    View()->SetReportText(line);
    // Lets the pending resize and layout events run, so that the line count below reflects the new
    // width.
    QApplication::processEvents();
    // The text is a single block, so more than one layout line can come only from wrapping.
    EXPECT_GT(View()->document()->firstBlock().layout()->lineCount(), 1);
    const QString path = TempPath(QStringLiteral("long.txt"));
    FileDialog::setNextFileName(path);
    Doc()->DoSaveAs();
    // Looking for this one byte is enough: 0A cannot be the second byte of a GBK character, so it
    // would stand for a real line end.
    EXPECT_FALSE(ReadBytes(path).contains('\n'));
}

} // namespace
