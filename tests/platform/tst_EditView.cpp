// The text area: wrapping, the byte limit on typing and pasting, and text
// replaced by the program leaving the modified flag alone.
#include <QClipboard>
#include <QScrollBar>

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
