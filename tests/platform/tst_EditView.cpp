// The text area: wrapping, the byte limit on typing and pasting, and text
// replaced by the program leaving the modified flag alone.
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "../app/tst_KeyInput.h"
#include "platform/EditView.h"

using vadro::platform::EditView;
using vadro::testing::TypeText;

namespace {

// UTF-8 bytes with CR LF line ends, as a file would hold them.
qsizetype FileBytes(const QString& text) { return text.toUtf8().size() + text.count(QLatin1Char('\n')); }

class EditViewTest : public ::testing::Test {
protected:
    void SetUp() override { m_view.setByteLimit(10, FileBytes); }
    EditView m_view;
};

TEST_F(EditViewTest, WrapsAtItsWidthWithoutAHorizontalScrollBar)
{
    EXPECT_EQ(m_view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(m_view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A run without break opportunities longer than a "word" can be wraps
// anywhere (word-boundary wrapping of it would take many seconds); ordinary
// text and Chinese text keep wrapping at word boundaries.
TEST(EditViewWrapping, ALongRunWithoutBlanksWrapsAnywhere)
{
    struct Case {
        const char* name;
        QString text;
        QTextOption::WrapMode mode;
    };
    const qsizetype longest = EditView::kLongestWrappedWord;
    const Case cases[] = {
        {"words", QStringLiteral("x1 = 0.5 ").repeated(5000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"Chinese", QStringLiteral("目标").repeated(20000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"run at the limit", QString(longest, QLatin1Char('x')), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"run beyond it", QStringLiteral("a b\n") + QString(longest + 1, QLatin1Char('x')), QTextOption::WrapAnywhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditView view;
        view.replaceText(c.text);
        EXPECT_EQ(view.wordWrapMode(), c.mode);
        EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        view.replaceText(QStringLiteral("short")); // a new text chooses afresh
        EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    EditView view;
    view.replaceText(QStringLiteral("start "));
    view.moveCursor(QTextCursor::End);
    view.insertPlainText(QString(longest + 1, QLatin1Char('7'))); // pasted or typed into the text
    EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAnywhere);
}

// The text of each line the view shows of block number, as laid out.
QStringList ShownLines(const EditView& view, int number)
{
    const QTextBlock block = view.document()->findBlockByNumber(number);
    QStringList lines;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        lines.append(block.text().mid(line.textStart(), line.textLength()));
    }
    return lines;
}

// A report's equation, one run of terms without a blank, wraps on screen
// after a "+", never inside a number; the text is not changed by it, also
// not by typing into it, and the scroll range counts the lines shown.
TEST(EditViewWrapping, EquationsWrapBetweenTheirTerms)
{
    QString equation = QStringLiteral("max F1(x) = ");
    for (int j = 1; j <= 30; ++j)
        equation += QStringLiteral("%1.123456*x%2%3").arg(1000 + j).arg(j).arg(j < 30 ? QStringLiteral("+") : QString());
    const QString text = QStringLiteral("X1 =  1.000000\n") + equation + QStringLiteral("\n\nX1,X2≥ 0");
    EditView view;
    view.resize(420, 600);
    view.replaceText(text);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.viewport()->repaint();

    const QStringList lines = ShownLines(view, 1);
    ASSERT_GT(lines.size(), 2) << "the equation must be wider than the view";
    EXPECT_EQ(lines.join(QString()), equation);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char('+'))) << lines[i].toStdString();
    EXPECT_EQ(view.text(), text);
    EXPECT_EQ(view.document()->lineCount(), 1 + lines.size() + 2);

    // Typing into the equation keeps it wrapped between its terms.
    QTextCursor cursor(view.document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    view.setTextCursor(cursor);
    view.setFocus();
    QTest::keyClicks(&view, QStringLiteral("+7.5*x31"));
    view.viewport()->repaint();
    const QStringList typed = ShownLines(view, 1);
    EXPECT_EQ(typed.join(QString()), equation + QStringLiteral("+7.5*x31"));
    for (qsizetype i = 0; i + 1 < typed.size(); ++i)
        EXPECT_TRUE(typed[i].endsWith(QLatin1Char('+'))) << typed[i].toStdString();
    EXPECT_EQ(view.text(), QStringLiteral("X1 =  1.000000\n") + equation + QStringLiteral("+7.5*x31\n\nX1,X2≥ 0"));
}

// The report's last line, "X1,X2,...,X30≥ 0", has no blank between its
// names: on screen it wraps after a comma, never inside a name ("X4" | "5")
// and never between "≥" and its 0, at every width of the window.
TEST(EditViewWrapping, NameListsWrapAfterAComma)
{
    QString names;
    for (int j = 1; j < 30; ++j)
        names += QStringLiteral("X%1,").arg(j);
    names += QStringLiteral("X30≥ 0");
    EditView view;
    view.replaceText(QStringLiteral("X1 =  1.000000\n\n") + names);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    int wrapped = 0;
    for (int width = 120; width <= 420; width += 3) {
        view.resize(width, 400);
        view.viewport()->repaint();
        const QStringList lines = ShownLines(view, 2);
        ASSERT_EQ(lines.join(QString()), names) << width;
        wrapped += lines.size() > 1;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(QLatin1Char(','))) << width << ": " << lines[i].toStdString();
        EXPECT_TRUE(lines.last().startsWith(QLatin1Char('X')) && lines.last().endsWith(QStringLiteral("X30≥ 0")))
            << width << ": " << lines.last().toStdString();
    }
    EXPECT_GT(wrapped, 50);
    EXPECT_EQ(view.text(), QStringLiteral("X1 =  1.000000\n\n") + names);
}

TEST_F(EditViewTest, TypingStopsAtTheLimitCountedInFileBytes)
{
    TypeText(&m_view, QStringLiteral("abcdef\n")); // 8 bytes
    TypeText(&m_view, QStringLiteral("λ"));        // 2 more: fits exactly
    TypeText(&m_view, QStringLiteral("x\n"));      // refused
    EXPECT_EQ(m_view.text(), QStringLiteral("abcdef\nλ"));

    m_view.selectAll(); // typing over a selection frees its bytes first
    TypeText(&m_view, QStringLiteral("z"));
    EXPECT_EQ(m_view.text(), QStringLiteral("z"));
}

TEST_F(EditViewTest, PastingInsertsOnlyWhatFitsAndNeverHalfACharacter)
{
    struct Case {
        QString existing;
        QString pasted;
        QString result;
    };
    const Case cases[] = {
        {QStringLiteral("12345"), QStringLiteral("abc"), QStringLiteral("12345abc")},
        {QStringLiteral("12345"), QStringLiteral("abcdefgh"), QStringLiteral("12345abcde")},
        {QStringLiteral("1234567"), QStringLiteral("a\U0001F600"), QStringLiteral("1234567a")}, // 4-byte emoji cut whole
        {QStringLiteral("123456789"), QStringLiteral("\nx"), QStringLiteral("123456789")},       // CR LF needs 2
        {QStringLiteral("12"), QStringLiteral("a\r\nb\rc"), QStringLiteral("12a\nb\nc")},        // pasted breaks become ours
        {QStringLiteral("12345"), QStringLiteral("\r\r\r"), QStringLiteral("12345\n\n")},      // a lone CR counts as CR LF
    };
    for (const Case& c : cases) {
        m_view.replaceText(c.existing);
        m_view.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(c.pasted);
        m_view.paste();
        EXPECT_EQ(m_view.text(), c.result) << c.pasted.toStdString();
    }
}

TEST_F(EditViewTest, ShiftEnterBreaksTheLineLikeEnter)
{
    TypeText(&m_view, QStringLiteral("ab"));
    vadro::testing::PressKey(&m_view, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    TypeText(&m_view, QStringLiteral("c"));
    EXPECT_EQ(m_view.text(), QStringLiteral("ab\nc"));
}

TEST_F(EditViewTest, ReplacedTextKeepsTheModifiedFlagAndEveryCharacter)
{
    const QString text = QStringLiteral("a\u00A0b\n\nc"); // a no-break space, an empty line
    m_view.replaceText(text);
    EXPECT_FALSE(m_view.document()->isModified());
    EXPECT_EQ(m_view.text(), text);
    m_view.document()->setModified(true);
    m_view.replaceText(QStringLiteral("new"));
    EXPECT_TRUE(m_view.document()->isModified());
    EXPECT_FALSE(m_view.document()->isUndoAvailable());
}

} // namespace

namespace {

// A report's shape: value lines, then its equations, each wider than the view.
QString ReportLike(int valueLines, int equations, int terms)
{
    QString text;
    for (int i = 1; i <= valueLines; ++i)
        text += QStringLiteral("X%1 =  1.000000\n").arg(i);
    for (int i = 1; i <= equations; ++i) {
        text += QStringLiteral("s.t.(%1) = ").arg(i);
        for (int j = 1; j <= terms; ++j)
            text += QStringLiteral("%1.1234*x%2%3").arg(1000 + j).arg(j).arg(j < terms ? QStringLiteral("+")
                                                                                      : QString());
        text += QStringLiteral("≤6.00~7.00\n");
    }
    return text + QStringLiteral("X1,X2≥ 0");
}

void Settle(EditView& view)
{
    for (int i = 0; i < 3; ++i) {
        view.viewport()->repaint();
        QApplication::processEvents();
    }
}

} // namespace

// The first Ctrl+End after a large report: the equations at the end are cut
// between their terms only as they come into sight, which adds lines above
// the caret; the caret stays in view all the same.
TEST(EditViewScrolling, CtrlEndAfterALargeReportShowsTheCaret)
{
    EditView view;
    view.resize(640, 420);
    view.replaceText(ReportLike(3000, 1200, 70));
    ASSERT_GT(view.text().size(), 1'000'000);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    Settle(view);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    Settle(view);
    EXPECT_TRUE(view.textCursor().atEnd());
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect()))
        << view.cursorRect().y() << " in a view " << view.viewport()->height() << " high";
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

// A report a few lines taller than the view, shown from its top: the scroll
// bar says so, its thumb standing out at the top (not the bit of track left
// below it), and reaches the last line.
TEST(EditViewScrolling, AReportSlightlyTallerThanTheViewShowsItsTopAsTheTop)
{
    for (const int height : {300, 360, 420, 480}) {
        for (const int extra : {1, 3, 6}) {
            SCOPED_TRACE(testing::Message() << height << " high, " << extra << " lines more");
            EditView view;
            view.resize(700, height);
            const int lines = view.viewport()->height() / view.fontMetrics().lineSpacing();
            view.replaceText(ReportLike(std::max(1, lines - 8), 3, 40) + QString(QLatin1Char('\n')).repeated(extra));
            view.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
            Settle(view);
            QScrollBar* bar = view.verticalScrollBar();
            ASSERT_GT(bar->maximum(), 0);
            EXPECT_EQ(view.cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
            EXPECT_EQ(bar->value(), 0);
            // What the eye takes for the thumb: the thumb, long and at the
            // top, stands out from the bit of track below it.
            const QImage picture = bar->grab().toImage();
            const int x = picture.width() / 2;
            const int trackLength = picture.height() - 2 * bar->width(); // between the arrows
            const int thumbLength = trackLength * bar->pageStep() / (bar->pageStep() + bar->maximum());
            const int thumbMiddle = bar->width() + thumbLength / 2;
            const int thumb = picture.pixelColor(x, thumbMiddle).lightness();
            const int track = picture.pixelColor(x, picture.height() - bar->width() - 3).lightness();
            EXPECT_LT(thumb + 10, track) << "thumb " << thumb << ", track below it " << track;
            bar->setValue(bar->maximum());
            Settle(view);
            QTextCursor last(view.document());
            last.movePosition(QTextCursor::End);
            EXPECT_LE(view.cursorRect(last).bottom(), view.viewport()->height());
        }
    }
}
