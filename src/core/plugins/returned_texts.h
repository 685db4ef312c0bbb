#pragma once
// Texts the host services hand to a plug-in (the normalised code of a code
// check) belong to the host and must stay valid until the plug-in's worker
// returns. They are kept per thread, because workers run on the window's
// thread and on lookup threads at the same time, and released when the
// outermost worker call on that thread ends.

#include <QByteArray>

namespace quillery {

// Keeps `text` (with its NUL) until the current worker call returns and gives
// its address. Outside a worker call the text lives until the next call ends.
const char* keepReturnedText(QByteArray text);

// Marks a worker call on this thread; nested calls share the outermost one.
class ReturnedTextScope {
public:
    ReturnedTextScope();
    ~ReturnedTextScope();
    ReturnedTextScope(const ReturnedTextScope&) = delete;
    ReturnedTextScope& operator=(const ReturnedTextScope&) = delete;
};

}  // namespace quillery
