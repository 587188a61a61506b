#pragma once
// The program's own manual: HTML pages shown in a browser pane, with the
// contents on the left (every link of the home page, in its order), back,
// forward and home on a toolbar, and a find bar (Ctrl+F; Enter finds the
// next match, Shift+Enter the previous one, Escape closes the bar).
#include <QMainWindow>
#include <QUrl>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QWidget;

namespace vadro::platform {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // home: the contents page, e.g. qrc:/help/index.html.
    explicit HelpWindow(const QUrl& home, QWidget* owner = nullptr);

    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* Contents() const { return m_contents; }
    QLineEdit* FindField() const { return m_findField; }
    QAction* BackAction() const { return m_back; }
    QAction* ForwardAction() const { return m_forward; }
    QAction* HomeAction() const { return m_home; }

    // Selects the next (or previous) match of the find field's text from
    // the cursor on, going round the page's end; false when there is none.
    bool FindNext(bool backwards = false);

private:
    struct FindButtons {
        QPushButton* previous = nullptr;
        QPushButton* next = nullptr;
        QPushButton* close = nullptr;
    };
    // The window's parts, built in this order.
    QSplitter* CreatePanes();
    FindButtons CreateFindBar();
    QAction* CreateToolBar();
    void ConnectNavigation();
    void ConnectFind(QAction* find, const FindButtons& buttons);

    void BuildContents();
    void ShowFindBar();
    void MarkCurrentPage(const QUrl& url);

    QUrl m_homePage;
    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findField = nullptr;
    QLabel* m_findStatus = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_home = nullptr;
};

} // namespace vadro::platform
