#pragma once
// CTesmoApp: start-up and the application's commands (New, Open, the recent
// files, Print Setup, About). It ties the one document, frame and view
// together, as a single-document program does. CAboutDlg: the About box,
// dialog 100.
#include <QDialog>
#include <QObject>
#include <QPrinter>
#include <QStringList>

#include <memory>

#include "platform/RecentFileList.h"

class CMainFrame;
class CTesmoDoc;
class CTesmoView;
class ProblemFileCommands;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

class CTesmoApp : public QObject {
    Q_OBJECT
public:
    CTesmoApp();
    ~CTesmoApp() override;

    // Creates the frame, document and view and carries out the command line
    // (arguments after the program name: an optional file to open; a ".vlp"
    // file is opened as a problem and solved, in a new document). False
    // when the program should end at once (the file could not be opened).
    bool InitInstance(const QStringList& arguments);

    // Opens path as the document, after the offer to save a modified text.
    bool OpenDocumentFile(const QString& path);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CTesmoDoc* Document() const { return m_doc; }
    CTesmoView* View() const { return m_view; }
    ProblemFileCommands* ProblemFiles() const { return m_problemFiles; }
    QPrinter* Printer() { return &m_printer; }
    const QStringList& RecentFiles() const { return m_recentFiles.files(); }

public slots:
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppAbout();

private:
    void ConnectCommands();
    void ConnectEditCommandStates();
    void UpdateCaption();
    void AddToRecentFiles(const QString& path);
    void RemoveFromRecentFiles(const QString& path);
    void ShowRecentFiles();

    std::unique_ptr<CMainFrame> m_frame;
    CTesmoView* m_view = nullptr; // owned by the frame
    CTesmoDoc* m_doc = nullptr;   // owned by this object
    ProblemFileCommands* m_problemFiles = nullptr; // owned by the frame
    QPrinter m_printer;
    vadro::platform::RecentFileList m_recentFiles{4};
};
