// The desktop program's text area with the largest document that can be
// opened, 1,048,575 bytes: as one single line (the hardest case for a
// wrapping layout) and as ordinary lines. Each iteration opens the file,
// shows its first and last screen and types one character at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/tesmoDoc.h"
#include "app/tesmoView.h"

namespace {

constexpr qsizetype kLargest = 1'048'575;

QString WriteDocument(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray OneLineOf(const QByteArray& word)
{
    QByteArray bytes = word.repeated(kLargest / word.size() + 1);
    bytes.truncate(kLargest);
    return bytes;
}

// Words of ASCII and GBK Chinese, as a report pasted into one line would hold.
QByteArray OneLine() { return OneLineOf("x1 = 0.500000 \xC4\xBF\xB1\xEA "); }
QByteArray OneLineChinese() { return OneLineOf("\xC4\xBF\xB1\xEA"); }
QByteArray OneLineNoBlanks() { return OneLineOf("x"); }

QByteArray ManyLines()
{
    const QByteArray line = QByteArray(78, 'w') + "\r\n";
    QByteArray bytes = line.repeated(kLargest / line.size() + 1);
    bytes.truncate(kLargest);
    return bytes;
}

void OpenScrollAndType(benchmark::State& state, const QByteArray& bytes, int width = 900)
{
    QTemporaryDir dir;
    const QString path = WriteDocument(dir, "large.txt", bytes);
    CTesmoView view;
    CTesmoDoc doc(&view);
    view.resize(width, 700);
    view.show();
    for (auto _ : state) {
        doc.OnOpenDocument(path);
        view.viewport()->repaint();
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        view.viewport()->repaint();
        view.moveCursor(QTextCursor::End);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&view, &key);
        view.viewport()->repaint();
        QApplication::processEvents();
    }
}

void BM_OpenSingleLineDocument(benchmark::State& state) { OpenScrollAndType(state, OneLine()); }
void BM_OpenManyLineDocument(benchmark::State& state) { OpenScrollAndType(state, ManyLines()); }
void BM_OpenSingleLineChinese(benchmark::State& state) { OpenScrollAndType(state, OneLineChinese()); }
void BM_OpenSingleLineWithoutBlanks(benchmark::State& state) { OpenScrollAndType(state, OneLineNoBlanks()); }
void BM_OpenSingleLineInANarrowWindow(benchmark::State& state) { OpenScrollAndType(state, OneLine(), 200); }

BENCHMARK(BM_OpenSingleLineDocument)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenSingleLineChinese)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenSingleLineWithoutBlanks)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenSingleLineInANarrowWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenManyLineDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
