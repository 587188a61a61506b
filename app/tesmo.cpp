/*
 * Builds the window, view and document once, in InitInstance, then joins them by signals, so that
 * commands, caption, printer and recent-file list follow the document. The Open command, a recent
 * entry and a text file on the command line all go through OpenDocumentFile, which settles a
 * modified text first and updates the recent list by the outcome. One QPrinter is shared with the
 * view, so a page setup or a new document name reaches later printing. InitInstance has to succeed
 * before a command runs, because the handlers use frame, view and document without testing them.
 */
#include "app/tesmo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "app/AnalysisCommand.h"
#include "app/TradeoffCommand.h"
#include "app/MainFrm.h"
#include "app/ProblemFileCommands.h"
#include "app/tesmoDoc.h"
#include "app/tesmoView.h"
#include "platform/DialogWindow.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/PrintDialogs.h"
#include "platform/PageSettings.h"
#include "platform/Settings.h"
#include "res/ResourceTables.h"
#include "res/resource.h"
#include "solver/Alert.h"

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so this wrapper stays at global scope,
// above the unnamed one.
static void InitResources() { Q_INIT_RESOURCE(vadro); }

namespace {

// Every caller opens its own short-lived QSettings on the same store. QSettings cannot be copied;
// returning it works because the temporary is built directly in the caller's variable.
QSettings ProgramSettings()
{
    return QSettings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
}

// Dialog units to pixels with the dialog font's average character size.
QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int cx, int cy)
{
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the font height. With a width of 7 and a height of 16, x = 10 gives 10 * 7 / 4 =
    // 17 and y = 10 gives 20. Multiplying before the integer division matters: 10 / 4 * 7 would
    // give only 14.
    const int baseX = metrics.averageCharWidth();
    const int baseY = metrics.height();
    return QRect(x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8);
}

// The dialog is the parent of each control and so deletes it. For an icon, the entry's text is the
// name of the image to load, not a caption.
QWidget* CreateControl(const vadro::res::ControlEntry& entry, QDialog* dialog)
{
    const QString text = QString::fromUtf8(entry.text);
    switch (entry.kind) {
    case vadro::res::ControlKind::Icon: {
        auto* icon = new QLabel(dialog);
        icon->setPixmap(QPixmap(text));
        return icon;
    }
    case vadro::res::ControlKind::Static: return new QLabel(text, dialog);
    case vadro::res::ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, dialog);
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
        return button;
    }
    }
    return nullptr;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    const vadro::res::DialogResource& resource = vadro::res::AboutBox();
    setWindowTitle(QString::fromUtf8(resource.caption));
    QFont dialogFont(QString::fromUtf8(resource.fontFamily), resource.fontPointSize);
    setFont(dialogFont);
    // Measured with the same font that the controls inherit from the dialog, so the layout grows
    // and shrinks with their text.
    const QFontMetrics metrics(dialogFont);
    vadro::platform::MakeFixedSizeDialog(this, DialogUnitsToPixels(metrics, 0, 0, resource.cx, resource.cy).size(),
                                         false);
    for (const vadro::res::ControlEntry& entry : resource.controls) {
        QWidget* control = CreateControl(entry, this);
        QRect place = DialogUnitsToPixels(metrics, entry.x, entry.y, entry.cx, entry.cy);
        if (entry.kind == vadro::res::ControlKind::Icon)
            place.setSize(QSize(32, 32)); // an icon control takes its image's size
        control->setGeometry(place);
    }
}

CTesmoApp::CTesmoApp() { InitResources(); }

// The document goes first, while the view it points to still exists; the frame, which owns the
// view, is destroyed with the members after this body. After a failed OnCreate m_doc is still null
// and the delete does nothing.
CTesmoApp::~CTesmoApp()
{
    delete m_doc;
}

bool CTesmoApp::InitInstance(const QStringList& arguments)
{
    // Installed before anything else is built, so the box has no parent window. The lambda
    // captures nothing and does not depend on this object's lifetime.
    vadro::SetAlertHandler([](const std::string& text) {
        vadro::platform::MessageBox::show(nullptr, QString::fromStdString(text), QStringLiteral("Vadro"),
                                          vadro::platform::MessageBox::Icon::Warning);
    });
    QSettings settings = ProgramSettings();
    // Has to come before ShowRecentFiles, which writes the list back and would otherwise store an
    // empty one.
    m_recentFiles.read(settings);

    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->OnCreate())
        return false;
    m_frame->RestoreWindowState(vadro::platform::ReadWindowGeometry(settings));
    m_view = new CTesmoView(m_frame.get());
    vadro::platform::RestorePageLayout(m_printer, settings);
    // The view keeps the address of m_printer, not a copy: OnFilePrintSetup and UpdateCaption
    // change the very printer that it prints on.
    m_view->SetPrinter(&m_printer);
    m_frame->setCentralWidget(m_view);
    // The document sets its byte limit on the view while it is constructed, so the view must exist
    // by now. The titleChanged it emits then has no listener yet; ConnectCommands makes up for it
    // with a final UpdateCaption.
    m_doc = new CTesmoDoc(m_view);
    ConnectCommands();
    ShowRecentFiles();
    m_problemFiles = new ProblemFileCommands(m_frame.get(), m_view);

    // Only the first argument counts. None, or a problem file, starts with an empty document; any
    // other name is opened as text, and if that fails the program ends before the window is shown.
    const bool problem = !arguments.isEmpty() && ProblemFileCommands::IsProblemFileName(arguments.first());
    const bool ready = arguments.isEmpty() || problem ? m_doc->OnNewDocument() : OpenDocumentFile(arguments.first());
    if (!ready)
        return false;
    m_frame->show();
    m_view->setFocus();
    // As 打开问题 does: a problem file that does not read leaves the program running.
    if (problem)
        m_problemFiles->OpenProblemFile(arguments.first());
    return true;
}

void CTesmoApp::ConnectCommands()
{
    CMainFrame* frame = m_frame.get();
    // The receiver is also the context of the connection, so Qt drops the connection when the
    // receiver is destroyed.
    auto on = [frame](int id, auto* receiver, auto slot) {
        QObject::connect(frame->Action(id), &QAction::triggered, receiver, slot);
    };
    on(ID_FILE_NEW, this, &CTesmoApp::OnFileNew);
    on(ID_FILE_OPEN, this, &CTesmoApp::OnFileOpen);
    on(ID_FILE_PRINT_SETUP, this, &CTesmoApp::OnFilePrintSetup);
    on(ID_APP_ABOUT, this, &CTesmoApp::OnAppAbout);
    on(ID_FILE_SAVE, m_doc, &CTesmoDoc::OnFileSave);
    on(ID_FILE_SAVE_AS, m_doc, &CTesmoDoc::OnFileSaveAs);
    on(ID_FILE_PRINT, m_view, &CTesmoView::OnFilePrint);
    on(ID_FILE_PRINT_PREVIEW, m_view, &CTesmoView::OnFilePrintPreview);
    on(ID_INPUT_DATA, m_view, &CTesmoView::OnInputData);
    on(ID_MODIFY_DATA, m_view, &CTesmoView::OnModifyData);
    on(ID_EDIT_UNDO, m_view, &QPlainTextEdit::undo);
    on(ID_EDIT_CUT, m_view, &QPlainTextEdit::cut);
    on(ID_EDIT_COPY, m_view, &QPlainTextEdit::copy);
    on(ID_EDIT_PASTE, m_view, &QPlainTextEdit::paste);
    auto* analysis = new CAnalysisCommand(frame->Action(ID_RESULT_ANALYSIS), frame);
    on(ID_RESULT_ANALYSIS, analysis, &CAnalysisCommand::OnResultAnalysis);
    // The view emits this after the report is in place, and not at all when the solve is
    // cancelled.
    connect(m_view, &CTesmoView::problemSolved, analysis, &CAnalysisCommand::OnProblemSolved);
    auto* tradeoff = new CTradeoffCommand(frame->Action(ID_INTERACTIVE_TRADEOFF), m_view);
    on(ID_INTERACTIVE_TRADEOFF, tradeoff, &CTradeoffCommand::OnInteractiveTradeoff);
    connect(m_view, &CTesmoView::problemSolved, tradeoff, &CTradeoffCommand::OnProblemSolved);

    connect(m_doc, &CTesmoDoc::titleChanged, this, &CTesmoApp::UpdateCaption);
    connect(m_view, &CTesmoView::textReplaced, this, &CTesmoApp::UpdateCaption);
    // Tied to the QTextDocument the view has now; giving the view another document would leave the
    // window's modified mark behind.
    connect(m_view->document(), &QTextDocument::modificationChanged, frame, &QWidget::setWindowModified);
    connect(m_doc, &CTesmoDoc::fileSaved, this, &CTesmoApp::AddToRecentFiles);
    connect(frame, &CMainFrame::recentFileChosen, this, &CTesmoApp::OpenDocumentFile);
    // Lets the view offer to save the present text before a report takes its place; false, from a
    // cancel or a failed save, keeps that text.
    m_view->SetReportGuard([this] { return m_doc->SaveModified(); });
    // The geometry is stored only after the offer to save has let the close go ahead, so a
    // cancelled close writes nothing.
    frame->SetCloseGuard([this] {
        if (!m_doc->SaveModified())
            return false;
        QSettings settings = ProgramSettings();
        vadro::platform::WriteWindowGeometry(settings, m_frame->saveGeometry());
        return true;
    });
    ConnectEditCommandStates();
    UpdateCaption();
}

// The Edit commands are greyed, in the menu and on the toolbar, and their
// accelerators do nothing, while they cannot act.
void CTesmoApp::ConnectEditCommandStates()
{
    QAction* undo = m_frame->Action(ID_EDIT_UNDO);
    QAction* cut = m_frame->Action(ID_EDIT_CUT);
    QAction* copy = m_frame->Action(ID_EDIT_COPY);
    QAction* paste = m_frame->Action(ID_EDIT_PASTE);
    connect(m_view, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    // Cutting changes the text, so it needs a selection and a writable view; copying needs only
    // the selection.
    connect(m_view, &QPlainTextEdit::copyAvailable, this, [this, cut, copy](bool selection) {
        cut->setEnabled(selection && !m_view->isReadOnly());
        copy->setEnabled(selection);
    });
    // Whether pasting works depends on the clipboard as well as the view, so it is asked again on
    // a change of either.
    const auto updatePaste = [this, paste] { paste->setEnabled(m_view->canPaste()); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, updatePaste);
    connect(m_view, &CTesmoView::textReplaced, this, updatePaste);
    // The signals report changes only, so the states at start-up are set by hand.
    undo->setEnabled(m_view->document()->isUndoAvailable());
    cut->setEnabled(m_view->textCursor().hasSelection());
    copy->setEnabled(m_view->textCursor().hasSelection());
    updatePaste();
}

// Runs on titleChanged and on textReplaced. While a file is opened the text changes before the
// path does, so the titleChanged that follows is what leaves the right name here.
void CTesmoApp::UpdateCaption()
{
    m_frame->SetDocumentTitle(m_doc->GetTitle());
    vadro::platform::NameDocumentForPrinting(m_printer, m_doc->GetTitle(), m_doc->GetPathName());
    m_frame->setWindowModified(m_doc->IsModified());
}

void CTesmoApp::OnFileNew()
{
    if (m_doc->SaveModified())
        m_doc->OnNewDocument();
}

void CTesmoApp::OnFileOpen()
{
    const QString path = vadro::platform::FileDialog::getOpenFileName(m_frame.get(), QStringLiteral("打开"),
                                                                      CTesmoDoc::OpenFileFilter());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

// A cancelled offer to save returns before the file is touched and leaves the recent list alone. A
// file that cannot be opened is dropped from the list, while the old text stays in the window.
bool CTesmoApp::OpenDocumentFile(const QString& path)
{
    if (!m_doc->SaveModified())
        return false;
    if (!m_doc->OnOpenDocument(path)) {
        RemoveFromRecentFiles(path); // as a recent entry that no longer opens
        return false;
    }
    // Opening does not emit fileSaved, so the list is updated here; saves reach it through that
    // signal.
    AddToRecentFiles(path);
    return true;
}

void CTesmoApp::OnFilePrintSetup()
{
    if (!vadro::platform::PrintDialogs::execPageSetup(&m_printer, m_frame.get()))
        return;
    // Stored at once rather than at exit; InitInstance restores it at the next start. A cancelled
    // dialog stores nothing.
    QSettings settings = ProgramSettings();
    vadro::platform::SavePageLayout(m_printer, settings);
}

void CTesmoApp::OnAppAbout()
{
    CAboutDlg dialog(m_frame.get());
    vadro::platform::ExecModal(dialog);
}

void CTesmoApp::AddToRecentFiles(const QString& path)
{
    m_recentFiles.add(path);
    ShowRecentFiles();
}

void CTesmoApp::RemoveFromRecentFiles(const QString& path)
{
    m_recentFiles.remove(path);
    ShowRecentFiles();
}

// Stores the list and refreshes the menu together, so each change survives even if the program
// ends abnormally.
void CTesmoApp::ShowRecentFiles()
{
    QSettings settings = ProgramSettings();
    m_recentFiles.write(settings);
    m_frame->SetRecentFiles(m_recentFiles.files());
}
