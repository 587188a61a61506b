#pragma once
// CTesmoDoc: the document is nothing but the view's text. It reads and
// writes that text as a ".txt" file, remembers the file's encoding and line
// ends, and offers to save a modified text.
#include <QObject>
#include <QString>

#include <cstddef>
#include <string>

#include "codec/DocumentCodec.h"

class CTesmoView;

class CTesmoDoc : public QObject {
    Q_OBJECT
public:
    explicit CTesmoDoc(CTesmoView* view, QObject* parent = nullptr);

    // Empties the text; the document becomes a new, unmodified GBK CR LF one.
    bool OnNewDocument();
    // Replaces the text with the file's; false (with a message) on failure,
    // leaving the current text and file as they were.
    bool OnOpenDocument(const QString& path);
    // Writes the text to path atomically; false (with a message) on failure.
    bool OnSaveDocument(const QString& path);

    bool DoFileSave(); // Save: to the document's file, or Save As when it has none
    bool DoSaveAs();   // Save As: asks for a name first
    // The offer to save a modified text; false when the user cancels (or the save fails).
    bool SaveModified();

    bool IsModified() const;
    QString GetTitle() const; // the file name, or the untitled name
    QString GetPathName() const { return m_path; }
    static QString OpenFileFilter(); // "Vadro 文件 (*.txt)" and all files
    const vadro::FileFormat& GetFormat() const { return m_format; }
    // Whether the file's bytes could not all be read as text (see DecodeDocument).
    bool IsInexact() const { return m_bInexact; }

public slots:
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSaveAs(); }

signals:
    void titleChanged();
    void fileSaved(const QString& path); // Save and Save As, for the recent-file list

private:
    void SetFile(const QString& path, const vadro::FileFormat& format);
    void OnReportPlaced();
    bool ReadFileBytes(const QString& path, std::string& bytes);
    QWidget* Owner() const;
    // The note before an edited text replaces bytes that could not be read; true: save.
    bool ConfirmChangingBytes(const QString& path);
    void ForgetInexactBytes();

    CTesmoView* m_view;
    QString m_path;
    vadro::FileFormat m_format;
    bool m_bInexact = false;
    std::string m_inexactBytes; // the file as read, while its text cannot give it back
    std::size_t m_nReplacedBytes = 0;
};
