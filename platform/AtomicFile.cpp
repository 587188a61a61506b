#include "platform/AtomicFile.h"

#include <QSaveFile>

#include <utility>

namespace vadro::platform {
namespace {

std::function<void(const QString&)>& BeforeCommitHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

// Unbuffered, with every write's count checked: a buffered QSaveFile can take
// a write cut short (a full disk, a file-size limit) for success and commit
// the cut file. The write after a short one fails and gives the reason.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString& why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            why = file.errorString();
            file.cancelWriting(); // the destructor removes the temporary file
            return false;
        }
        done += written;
    }
    if (const auto& hook = BeforeCommitHook())
        hook(path);
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

void SetBeforeCommitHookForTesting(std::function<void(const QString& path)> hook)
{
    BeforeCommitHook() = std::move(hook);
}

} // namespace vadro::platform
