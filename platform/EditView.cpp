#include "platform/EditView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/LineBreaks.h"

#include <algorithm>
#include <cmath>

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

// Whether the block's layout cut a line inside a term or a name (or between
// a relation and its number) although the line holds a "+" or "," after
// which it could have been cut instead (LineBreaks.h).
bool cutInsideAJoin(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (!CutsAJoin(text, line.textStart() + line.textLength()))
            continue;
        if (WithLineBreakMarks(text.mid(line.textStart(), line.textLength())).contains(kZeroWidthSpace))
            return true;
    }
    return false;
}

// Where the lines of text end when laid out with the marks of LineBreaks.h:
// the ends, as positions in text itself.
QList<int> lineEndsWithBreakMarks(const QString& text, const QFont& font, const QTextOption& option, qreal width)
{
    const QString laidOut = WithLineBreakMarks(text);
    QTextLayout probe(laidOut, font);
    probe.setTextOption(option);
    probe.beginLayout();
    QList<int> ends;
    for (QTextLine line = probe.createLine(); line.isValid(); line = probe.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        ends.append(TextPosition(laidOut, end));
    }
    probe.endLayout();
    return ends;
}

// Lays block out again with its lines ending at ends, as the plain text
// layout places lines (from the top, leading included).
void layOutLines(const QTextBlock& block, const QList<int>& ends)
{
    QTextLayout* layout = block.layout();
    const QTextLine first = layout->lineAt(0);
    const qreal width = first.width();
    const qreal left = first.position().x();
    // Cut where told: every position is a break opportunity for the moment.
    const QTextOption option = layout->textOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout->setTextOption(anywhere);
    layout->beginLayout();
    qreal top = 0;
    int start = 0;
    for (qsizetype i = 0;; ++i) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        if (i < ends.size() && ends[i] > start)
            line.setNumColumns(ends[i] - start, width);
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(left, top));
        top += line.height() + std::min(0.0, std::ceil(line.leading()));
        start = line.textStart() + line.textLength();
    }
    layout->endLayout();
    layout->setTextOption(option);
}

// Fusion draws a scroll bar's thumb lighter than its track. When the thumb
// fills nearly all of the track (a text a few lines taller than the view),
// the bit of darker track left below it reads as the thumb, at the bottom
// while the view shows the top. The thumb is drawn darker than the track
// instead, so that it is the part that stands out.
class ThumbStandsOut : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || bar->minimum == bar->maximum
            || !(bar->subControls & SC_ScrollBarSlider))
            return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
        const bool active =
            (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_MouseOver | State_Sunken));
        const QColor fill = option->palette.color(QPalette::Button).darker(active ? 135 : 120);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(option->palette.color(QPalette::Button).darker(160));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

} // namespace

EditView::EditView(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (style()->name() == QLatin1String("fusion")) {
        auto* thumbStyle = new ThumbStandsOut(QStringLiteral("fusion"));
        thumbStyle->setParent(verticalScrollBar());
        verticalScrollBar()->setStyle(thumbStyle);
    }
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

void EditView::paintEvent(QPaintEvent* event)
{
    wrapEquationsInSight();
    QPlainTextEdit::paintEvent(event);
}

void EditView::wrapEquationsInSight()
{
    // A document wrapped anywhere (it holds a huge run) stays so.
    if (wordWrapMode() == QTextOption::WrapAnywhere || lineWrapMode() == NoWrap)
        return;
    auto* documentLayout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (!documentLayout)
        return;
    const int linesBefore = document()->lineCount();
    const bool caretInSight = viewport()->rect().contains(cursorRect());
    qreal top = contentOffset().y();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && top <= viewport()->height();
         block = block.next()) {
        documentLayout->ensureBlockLayout(block);
        QTextLayout* layout = block.layout();
        // (A block being composed by an input method holds more than its text.)
        if (layout->lineCount() > 1 && layout->preeditAreaText().isEmpty() && cutInsideAJoin(block)) {
            layOutLines(block, lineEndsWithBreakMarks(block.text(), document()->defaultFont(), layout->textOption(),
                                                      layout->lineAt(0).width()));
            block.setLineCount(layout->lineCount());
        }
        top += blockBoundingRect(block).height();
    }
    // More lines than the layout counted: the scroll range follows.
    if (document()->lineCount() == linesBefore)
        return;
    emit documentLayout->documentSizeChanged(documentLayout->documentSize());
    // The caret was scrolled into sight (Ctrl+End, a search) with the lines
    // as Qt had cut them; the lines cut again above it may push it out.
    if (caretInSight && !viewport()->rect().contains(cursorRect()))
        ensureCursorVisible();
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
