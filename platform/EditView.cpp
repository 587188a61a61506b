#include "platform/EditView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

namespace vadro::platform {
namespace {

// Blocks are separated by U+2029 in raw document text and in selections.
QString withLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The text a key press would insert; empty for keys that insert nothing.
QString insertedByKey(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QString();
    const QString text = event->text();
    if (text.isEmpty() || (!text.at(0).isPrint() && text.at(0) != QLatin1Char('\t')))
        return QString();
    return text;
}

// The longest run of characters between two break opportunities (blanks and
// Chinese characters, after which a line may break).
qsizetype longestUnbreakableRun(QStringView text)
{
    qsizetype longest = 0, run = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c.script() == QChar::Script_Han) {
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    return longest;
}

} // namespace

EditView::EditView(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(document(), &QTextDocument::contentsChange, this, &EditView::onContentsChange);
}

void EditView::chooseWrapMode(QStringView text, bool all)
{
    const bool longWord = longestUnbreakableRun(text) > kLongestWrappedWord;
    if (longWord && wordWrapMode() != QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    else if (!longWord && all && wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void EditView::onContentsChange(int position, int, int added)
{
    if (added == 0 || wordWrapMode() == QTextOption::WrapAnywhere)
        return;
    // Only the paragraphs the change touched can hold a new long run.
    const QTextBlock first = document()->findBlock(position);
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        chooseWrapMode(block.text(), false);
        if (block == last)
            break;
    }
}

void EditView::setByteLimit(qsizetype limit, ByteCounter counter)
{
    m_limit = limit;
    m_counter = std::move(counter);
}

QString EditView::text() const
{
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps them.
    return withLineFeeds(document()->toRawText());
}

void EditView::replaceText(const QString& text)
{
    const bool wasModified = document()->isModified();
    chooseWrapMode(text, true); // before the layout, which is where the time would go
    setPlainText(text);
    document()->setModified(wasModified);
    emit textReplaced();
}

qsizetype EditView::roomForInsertion() const
{
    const qsizetype whole = m_counter(text());
    const qsizetype selected = m_counter(withLineFeeds(textCursor().selectedText()));
    return m_limit - (whole - selected);
}

QString EditView::fittingPart(const QString& insertion) const
{
    const qsizetype room = roomForInsertion();
    if (m_counter(insertion) <= room)
        return insertion;
    // The longest start that fits (the count grows with the length).
    qsizetype low = 0, high = insertion.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (m_counter(insertion.left(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && low < insertion.size() && insertion.at(low).isLowSurrogate())
        --low; // never split a surrogate pair
    return insertion.left(low);
}

void EditView::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would insert U+2028, which no file holds as a line break:
    // every line break the user types is an ordinary one.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent plainReturn(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        keyPressEvent(&plainReturn);
        event->setAccepted(plainReturn.isAccepted());
        return;
    }
    // Alt with a key that is no mnemonic of the menu types nothing (the menu
    // bar has taken every Alt key it knows before the text sees it).
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    const QString inserted = insertedByKey(event);
    if (m_limit >= 0 && !inserted.isEmpty() && !isReadOnly() && m_counter(inserted) > roomForInsertion()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditView::insertFromMimeData(const QMimeData* source)
{
    if (m_limit < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted CR LF and lone CR become the document's own line breaks, and are
    // counted as such against the limit.
    QString pasted = source->text();
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pasted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pasted.replace(QChar::LineSeparator, QLatin1Char('\n'));
    const QString part = fittingPart(pasted);
    if (part.size() < pasted.size())
        QApplication::beep();
    if (!part.isEmpty())
        textCursor().insertText(part);
    ensureCursorVisible();
}

void EditView::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (m_limit >= 0 && !commit.isEmpty() && m_counter(commit) > roomForInsertion()) {
        QApplication::beep();
        QInputMethodEvent empty(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&empty);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace vadro::platform
