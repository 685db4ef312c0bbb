#pragma once
// A text file read whole and decoded as decodeText() does.

#include <QString>

namespace quillery {

// The file's text. A UTF-16 LE file, the form the program writes its
// collection in, is read straight into the string: its bytes are never held
// a second time. A missing file is not an error: *exists tells it apart from
// an empty one; a file that cannot be read gives an empty text with *error set.
QString readTextFile(const QString& path, bool* exists = nullptr, QString* error = nullptr);

}  // namespace quillery
