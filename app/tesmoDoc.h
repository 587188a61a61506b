#pragma once
// CTesmoDoc: the document is nothing but the view's text. It reads and
// writes that text as a ".txt" file, remembers the file's encoding and line
// ends, and offers to save a modified text.
#include <QObject>
#include <QString>

#include "app/DocumentCodec.h"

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

public slots:
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSaveAs(); }

signals:
    void titleChanged();
    void fileSaved(const QString& path); // Save and Save As, for the recent-file list

private:
    void SetFile(const QString& path, const vadro::FileFormat& format);
    bool ReadFileBytes(const QString& path, std::string& bytes);
    QWidget* Owner() const;

    CTesmoView* m_view;
    QString m_path;
    vadro::FileFormat m_format;
};
