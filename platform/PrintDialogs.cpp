#include "platform/PrintDialogs.h"

#include <QList>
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
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (preview)
        preview->setViewMode(viewModeFor(pagesSideBySide));
    dialog.exec();
    if (!preview)
        return 0;
    pagesSideBySide = pagesFor(preview->viewMode());
    return preview->pageCount();
}

void PrintDialogs::setTestMode(bool on) { state().testMode = on; }
void PrintDialogs::setNextAnswer(bool accepted) { state().nextAnswers.append(accepted); }

QStringList PrintDialogs::takeShown()
{
    QStringList shown;
    shown.swap(state().shown);
    return shown;
}

} // namespace vadro::platform
