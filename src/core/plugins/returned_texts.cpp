#include "plugins/returned_texts.h"

#include <list>

namespace quillery {
namespace {

struct ThreadTexts {
    int depth = 0;
    // A list: adding a text never moves the ones handed out before.
    std::list<QByteArray> texts;
};

ThreadTexts& threadTexts()
{
    thread_local ThreadTexts texts;
    return texts;
}

}  // namespace

const char* keepReturnedText(QByteArray text)
{
    ThreadTexts& t = threadTexts();
    t.texts.push_back(std::move(text));
    return t.texts.back().constData();
}

ReturnedTextScope::ReturnedTextScope()
{
    ++threadTexts().depth;
}

ReturnedTextScope::~ReturnedTextScope()
{
    ThreadTexts& t = threadTexts();
    if (--t.depth == 0)
        t.texts.clear();
}

}  // namespace quillery
