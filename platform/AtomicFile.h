#pragma once
// Replacing a file's content all at once.
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace vadro::platform {

// Writes bytes to a new file beside path and puts it in path's place, so
// that path holds either its old content or every one of bytes, never a
// part. False with why (the system's words) when any step fails; path is
// then untouched and no temporary file is left.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString& why);

// Tests only: called with path after every byte is written and before the
// new file is put in its place, so that a test can make that last step
// fail. Empty: nothing called.
void SetBeforeCommitHookForTesting(std::function<void(const QString& path)> hook);

} // namespace vadro::platform
