/*
 * Moves text between the view and a file while keeping the file's encoding format, and decides
 * when text may be discarded. The text and its modified flag live in the view; path and format
 * live here and change only in SetFile, which also renews the view's size limit and announces the
 * title. Opening finishes all steps that can fail before it touches the view, and saving changes
 * the document's state only after the write has succeeded. A file whose bytes do not survive
 * decoding is also kept raw, so that an unedited save can return it byte for byte.
 */
#include "app/tesmoDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tesmoView.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

using vadro::platform::MessageBox;

namespace {

const QString kCaption = QStringLiteral("Vadro");
const QString kTooLarge = QStringLiteral("该文件太大，无法打开。");

QString FileFilter()
{
    return QStringLiteral("Vadro 文件 (*.txt);;所有文件 (*)");
}

void ShowFileError(QWidget* owner, const QString& what, const QString& path, const QString& reason)
{
    // The three-argument arg() fills all places in one pass, so a "%1" within a file name is not
    // taken for a place marker.
    MessageBox::show(owner, QStringLiteral("%1\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason),
                     kCaption, MessageBox::Icon::Warning);
}

// The mark is three bytes in UTF-8. It is not part of the view's text, so SetFile takes it off the
// limit.
constexpr qsizetype ByteOrderMarkSize(const vadro::FileFormat& format)
{
    return format.byteOrderMark ? 3 : 0;
}

} // namespace

CTesmoDoc::CTesmoDoc(CTesmoView* view, QObject* parent) : QObject(parent), m_view(view)
{
    SetFile(QString(), vadro::FileFormat{});
    connect(view, &CTesmoView::reportPlaced, this, &CTesmoDoc::OnReportPlaced);
}

QWidget* CTesmoDoc::Owner() const { return m_view->window(); }

void CTesmoDoc::SetFile(const QString& path, const vadro::FileFormat& format)
{
    // An empty path means untitled, which DoFileSave and GetTitle test for. Making other paths
    // absolute keeps Save on the same file if the working directory changes.
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_format = format;
    const qsizetype limit = qsizetype(vadro::kMaxDocumentBytes) - ByteOrderMarkSize(format);
    // The limit counts encoded bytes, not characters. The function reads m_format each time it is
    // called, so it measures in the current document's encoding.
    m_view->setByteLimit(limit, [this](const QString& piece) {
        return qsizetype(vadro::EncodedSize(piece.toStdString(), m_format));
    });
    // Emitted last, because listeners read the new title and path straight away.
    emit titleChanged();
}

// A report is a new document: a later Save never writes it over the file
// that the window showed before (that text was saved or given up first,
// see CTesmoView::SetReportGuard), and none of that file's bytes are in it.
void CTesmoDoc::OnReportPlaced()
{
    // The view has already marked the report as modified, and nothing here clears that, so it will
    // be offered for saving.
    ForgetInexactBytes();
    SetFile(QString(), vadro::FileFormat{});
}

void CTesmoDoc::ForgetInexactBytes()
{
    m_bInexact = false;
    m_inexactBytes.clear();
    m_nReplacedBytes = 0;
}

// Discards the text without asking; callers with something to lose call SaveModified first.
bool CTesmoDoc::OnNewDocument()
{
    ForgetInexactBytes();
    m_view->document()->setModified(false);
    m_view->replaceText(QString());
    SetFile(QString(), vadro::FileFormat{});
    return true;
}

bool CTesmoDoc::ReadFileBytes(const QString& path, std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFileError(Owner(), QStringLiteral("打开文档失败。"), path, file.errorString());
        return false;
    }
    // One byte more than the limit tells a full file from one too large without reading all of it.
    // Were the limit 1000, a 1000-byte file would give 1000 and pass, while any longer one would
    // give 1001 and be refused.
    const QByteArray data = file.read(qint64(vadro::kMaxDocumentBytes) + 1);
    // A failed read can look like an empty or short file, so the error state is checked before the
    // size.
    if (file.error() != QFileDevice::NoError) {
        ShowFileError(Owner(), QStringLiteral("打开文档失败。"), path, file.errorString());
        return false;
    }
    if (data.size() > qsizetype(vadro::kMaxDocumentBytes)) {
        MessageBox::show(Owner(), kTooLarge, kCaption, MessageBox::Icon::Warning);
        return false;
    }
    bytes.assign(data.constData(), size_t(data.size()));
    return true;
}

bool CTesmoDoc::OnOpenDocument(const QString& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    // Decoding does not refuse a file: what it cannot represent is reported through decoded.exact
    // and handled below.
    const vadro::DecodedDocument decoded = vadro::DecodeDocument(bytes);
    m_view->document()->setModified(false);
    m_view->replaceText(QString::fromStdString(decoded.text));
    SetFile(path, decoded.format);
    // Bytes that the text cannot give back are kept, so that saving the
    // unedited text changes nothing; an edited text is saved only after a note.
    m_inexactBytes = decoded.exact ? std::string() : bytes;
    m_nReplacedBytes = decoded.exact ? 0 : decoded.replacedBytes;
    m_bInexact = !decoded.exact;
    return true;
}

bool CTesmoDoc::ConfirmChangingBytes(const QString& path)
{
    const QString text =
        QStringLiteral("%1 不是能原样保存的文本：其中 %2 个字节无法按 GBK 读出，显示为“\uFFFD”。\n"
                       "保存修改后的文本会改变这些字节（“\uFFFD”将按 GB18030 写入），文件的其余部分不变。\n"
                       "是否保存？")
            .arg(QDir::toNativeSeparators(path))
            .arg(m_nReplacedBytes);
    // Any answer but OK, closing the box included, means do not save.
    return MessageBox::show(Owner(), text, kCaption, MessageBox::Icon::Warning, MessageBox::Buttons::OkCancel)
           == vadro::platform::IDOK;
}

bool CTesmoDoc::OnSaveDocument(const QString& path)
{
    vadro::EncodedDocument encoded;
    // With unreadable bytes in the file, an unedited text is saved as the raw bytes, under a new
    // name too. After an edit the user is asked first, and a refusal returns false with nothing
    // written. The question names m_path, the file the bytes came from, not the target.
    if (m_bInexact && !IsModified()) {
        encoded = {true, m_inexactBytes, m_format}; // the file's own bytes, unchanged
    } else {
        if (m_bInexact && !ConfirmChangingBytes(m_path))
            return false;
        encoded = vadro::EncodeDocument(m_view->text().toStdString(), m_format);
    }
    // The reason shown if encoding fails, in which case the write is not attempted.
    QString why = QStringLiteral("文本不是有效的 UTF-8");
    if (!encoded.ok || !vadro::platform::WriteFileAtomically(path, encoded.bytes, why)) {
        ShowFileError(Owner(), QStringLiteral("保存文档失败。"), path, why);
        return false;
    }
    // Compared before SetFile replaces m_format, so the notice comes only on the save that changes
    // the encoding.
    if (encoded.format.encoding != m_format.encoding)
        MessageBox::show(Owner(),
                         QStringLiteral("%1 中有 GBK 无法表示的字符，因此已按 GB18030 编码保存"
                                        "（其中的 GBK 字符字节不变）。")
                             .arg(QDir::toNativeSeparators(path)),
                         kCaption, MessageBox::Icon::Information);
    // Must be read before the modified flag is cleared. Taken afterwards, it would be true for an
    // edited inexact text as well; the old bytes would be kept, and the next unedited save would
    // write them over the edit.
    const bool keptOwnBytes = m_bInexact && !IsModified();
    m_view->document()->setModified(false);
    SetFile(path, encoded.format);
    if (!keptOwnBytes) // the file now holds exactly the text
        ForgetInexactBytes();
    // Passes the absolute path made by SetFile, not the argument.
    emit fileSaved(m_path);
    return true;
}

bool CTesmoDoc::DoSaveAs()
{
    const QString suggested = m_path.isEmpty() ? GetTitle() + QStringLiteral(".txt") : m_path;
    const QString path = vadro::platform::FileDialog::getSaveFileName(
        Owner(), QStringLiteral("另存为"), suggested, FileFilter(), QStringLiteral("txt"));
    // An empty name means the dialog was cancelled, which counts as not saved.
    return !path.isEmpty() && OnSaveDocument(path);
}

bool CTesmoDoc::DoFileSave()
{
    return m_path.isEmpty() ? DoSaveAs() : OnSaveDocument(m_path);
}

// True means the caller may discard the text: it was unmodified, the user declined to save, or the
// save succeeded. Choosing to save an untitled text and then cancelling Save As gives false, as
// Cancel does. Declining leaves the text marked modified, so if the following open fails it will
// be offered again.
bool CTesmoDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const int answer = MessageBox::show(Owner(), QStringLiteral("是否保存对 %1 的修改？").arg(GetTitle()),
                                        kCaption, MessageBox::Icon::Question,
                                        MessageBox::Buttons::SaveDiscardCancel);
    if (answer == vadro::platform::IDCANCEL)
        return false;
    return answer == vadro::platform::IDNO || DoFileSave();
}

// Qt keeps this flag, and undoing back to the saved state clears it.
bool CTesmoDoc::IsModified() const { return m_view->document()->isModified(); }

QString CTesmoDoc::GetTitle() const
{
    if (m_path.isEmpty())
        return QString::fromUtf8(vadro::res::FindString(AFX_IDS_UNTITLED));
    return QFileInfo(m_path).fileName();
}

// Lets the Open command use the same filter as Save As.
QString CTesmoDoc::OpenFileFilter() { return FileFilter(); }
