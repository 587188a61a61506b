#include "platform/PrintDialogs.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace vadro::platform {
namespace {

struct SeamState {
    bool testMode = false;
    QList<bool> nextAnswers;
    QStringList shown;
    QString suggestedFile;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

bool testAnswer(const QString& kind)
{
    SeamState& s = state();
    s.shown.append(kind);
    return s.nextAnswers.isEmpty() ? true : s.nextAnswers.takeFirst();
}

QPrintPreviewWidget::ViewMode viewModeFor(int pagesSideBySide)
{
    return pagesSideBySide == 2 ? QPrintPreviewWidget::FacingPagesView
                                : QPrintPreviewWidget::SinglePageView;
}

int pagesFor(QPrintPreviewWidget::ViewMode mode)
{
    return mode == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
}

// Off-screen preview for tests: the same rendering, no window.
int renderPreviewOffScreen(QPrinter* printer, const PrintDialogs::PaintFunction& paint)
{
    QPrintPreviewWidget preview(printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, paint);
    preview.updatePreview();
    return preview.pageCount();
}

} // namespace

bool PrintDialogs::execPrintDialog(QPrinter* printer, QWidget* parent)
{
    if (state().testMode)
        return testAnswer(QStringLiteral("print"));
    QPrintDialog dialog(printer, parent);
    // What printing honours: a page range, the copies and their collation;
    // no current page and no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // Qt would offer print.pdf in the working folder, and after a first PDF
    // that PDF's name again, whatever document is printed now; offer the
    // current document's own name beside it. The field is filled once the
    // dialog has set itself up (from the printer's last output file).
    if (!state().suggestedFile.isEmpty()) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                field->setText(state().suggestedFile);
        });
    }
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::execPageSetup(QPrinter* printer, QWidget* parent)
{
    if (state().testMode)
        return testAnswer(QStringLiteral("setup"));
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int PrintDialogs::execPreview(QPrinter* printer, QWidget* parent, const PaintFunction& paint,
                              int& pagesSideBySide)
{
    if (state().testMode) {
        state().shown.append(QStringLiteral("preview"));
        return renderPreviewOffScreen(printer, paint);
    }
    QPrintPreviewDialog dialog(printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, paint);
    // Three quarters of the screen, and the print button first on the
    // toolbar, where a narrow screen cannot push it into the overflow menu.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    dialog.resize(screen->availableGeometry().size() * 3 / 4);
    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        const QList<QAction*> actions = toolbar->actions();
        for (QAction* action : actions)
            if (action->text() == printText && action != actions.first()) {
                toolbar->insertAction(actions.first(), action);
                toolbar->insertSeparator(actions.first());
                break;
            }
    }
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (preview)
        preview->setViewMode(viewModeFor(pagesSideBySide));
    dialog.exec();
    if (!preview)
        return 0;
    pagesSideBySide = pagesFor(preview->viewMode());
    return preview->pageCount();
}

void PrintDialogs::setSuggestedFile(const QString& path) { state().suggestedFile = path; }
QString PrintDialogs::suggestedFile() { return state().suggestedFile; }

void PrintDialogs::setTestMode(bool on) { state().testMode = on; }
void PrintDialogs::setNextAnswer(bool accepted) { state().nextAnswers.append(accepted); }

QStringList PrintDialogs::takeShown()
{
    QStringList shown;
    shown.swap(state().shown);
    return shown;
}

} // namespace vadro::platform
