#pragma once
// Replacing a file's content all at once.
#include <QByteArrayView>
#include <QString>

namespace vadro::platform {

// Writes bytes to a new file beside path and puts it in path's place, so
// that path holds either its old content or every one of bytes, never a
// part. False with why (the system's words) when any step fails; path is
// then untouched and no temporary file is left.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString& why);

} // namespace vadro::platform
