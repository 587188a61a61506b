#include "app/tesmoDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/tesmoView.h"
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
    MessageBox::show(owner, QStringLiteral("%1\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason),
                     kCaption, MessageBox::Icon::Warning);
}

constexpr qsizetype ByteOrderMarkSize(const vadro::FileFormat& format)
{
    return format.byteOrderMark ? 3 : 0;
}

} // namespace

CTesmoDoc::CTesmoDoc(CTesmoView* view, QObject* parent) : QObject(parent), m_view(view)
{
    SetFile(QString(), vadro::FileFormat{});
}

QWidget* CTesmoDoc::Owner() const { return m_view->window(); }

void CTesmoDoc::SetFile(const QString& path, const vadro::FileFormat& format)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_format = format;
    const qsizetype limit = qsizetype(vadro::kMaxDocumentBytes) - ByteOrderMarkSize(format);
    m_view->setByteLimit(limit, [this](const QString& piece) {
        return qsizetype(vadro::EncodedSize(piece.toStdString(), m_format));
    });
    emit titleChanged();
}

bool CTesmoDoc::OnNewDocument()
{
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
    const QByteArray data = file.read(qint64(vadro::kMaxDocumentBytes) + 1);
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
    const vadro::DecodedDocument decoded = vadro::DecodeDocument(bytes);
    if (!decoded.ok) {
        ShowFileError(Owner(), QStringLiteral("打开文档失败。"), path,
                      QStringLiteral("该文件不是 UTF-8、GBK 或 GB18030 文本。"));
        return false;
    }
    m_view->document()->setModified(false);
    m_view->replaceText(QString::fromStdString(decoded.text));
    SetFile(path, decoded.format);
    return true;
}

bool CTesmoDoc::OnSaveDocument(const QString& path)
{
    const vadro::EncodedDocument encoded = vadro::EncodeDocument(m_view->text().toStdString(), m_format);
    QSaveFile file(path);
    const bool written = encoded.ok && file.open(QIODevice::WriteOnly)
                         && file.write(encoded.bytes.data(), qint64(encoded.bytes.size())) == qint64(encoded.bytes.size())
                         && file.commit();
    if (!written) {
        ShowFileError(Owner(), QStringLiteral("保存文档失败。"), path, file.errorString());
        return false;
    }
    if (encoded.format.encoding != m_format.encoding)
        MessageBox::show(Owner(),
                         QStringLiteral("%1 中有 GBK 无法表示的字符，因此已按 GB18030 编码保存"
                                        "（其中的 GBK 字符字节不变）。")
                             .arg(QDir::toNativeSeparators(path)),
                         kCaption, MessageBox::Icon::Information);
    m_view->document()->setModified(false);
    SetFile(path, encoded.format);
    emit fileSaved(m_path);
    return true;
}

bool CTesmoDoc::DoSaveAs()
{
    const QString suggested = m_path.isEmpty() ? GetTitle() + QStringLiteral(".txt") : m_path;
    const QString path = vadro::platform::FileDialog::getSaveFileName(
        Owner(), QStringLiteral("另存为"), suggested, FileFilter(), QStringLiteral("txt"));
    return !path.isEmpty() && OnSaveDocument(path);
}

bool CTesmoDoc::DoFileSave()
{
    return m_path.isEmpty() ? DoSaveAs() : OnSaveDocument(m_path);
}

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

bool CTesmoDoc::IsModified() const { return m_view->document()->isModified(); }

QString CTesmoDoc::GetTitle() const
{
    if (m_path.isEmpty())
        return QString::fromUtf8(vadro::res::FindString(AFX_IDS_UNTITLED));
    return QFileInfo(m_path).fileName();
}

QString CTesmoDoc::OpenFileFilter() { return FileFilter(); }
