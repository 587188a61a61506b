#pragma once
// The text area: a plain-text edit that wraps long lines at its width (no
// horizontal scroll bar), at word boundaries; a document holding a "word" of
// more than kLongestWrappedWord characters (a long run without blanks, as a
// single-line file of digits may hold) wraps anywhere instead, since Qt's
// word-boundary wrapping scans the whole run for every screen line and would
// freeze the window for many seconds. A report's equation, one run of terms
// joined by "+" with no break opportunity of its own, wraps after a "+"
// rather than inside a number, and its list "X1,X2,...≥ 0" after a comma
// rather than inside a name (LineBreaks.h); only the lines on screen are cut
// so, the text itself never changes. It refuses typing, pasting or dropping that would
// make the text larger than a byte limit. The bytes are counted as the file
// would hold them, by a counter the owner supplies.
#include <QPlainTextEdit>

#include <functional>

namespace vadro::platform {

class EditView : public QPlainTextEdit {
    Q_OBJECT
public:
    // Bytes that a piece of text takes in the file ("\n" for each line break).
    using ByteCounter = std::function<qsizetype(const QString&)>;

    explicit EditView(QWidget* parent = nullptr);

    static constexpr qsizetype kLongestWrappedWord = 10'000;

    void setByteLimit(qsizetype limit, ByteCounter counter);
    qsizetype byteLimit() const { return m_limit; }

    // The whole text with "\n" line breaks, every character kept as it is.
    QString text() const;
    // Replaces the whole text; the undo history is cleared. The document's
    // modified flag is left as it was.
    void replaceText(const QString& text);

signals:
    // After replaceText: the text and perhaps the modified flag have changed.
    void textReplaced();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Wraps anywhere once text holds a run without a break opportunity longer
    // than kLongestWrappedWord; at word boundaries otherwise (only when all is
    // set, i.e. the whole text was replaced, does it go back).
    void chooseWrapMode(QStringView text, bool all);
    void onContentsChange(int position, int removed, int added);
    // Cuts the lines of the blocks in sight again after a "+" where the
    // layout cut them inside a term.
    void wrapEquationsInSight();

    // Bytes still free if the selection were replaced.
    qsizetype roomForInsertion() const;
    // The longest start of insertion that fits the room (whole characters).
    QString fittingPart(const QString& insertion) const;

    qsizetype m_limit = -1; // no limit
    ByteCounter m_counter;
};

} // namespace vadro::platform
