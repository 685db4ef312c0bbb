/*
 * Appends check characters to ASCII digit strings from weighted digit sums.
 */
#include "code_digits.h"

namespace quillery::bench {

QString withEan13Check(const QString& first12)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (first12[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    // Weights run 1,3,1,3,...; a sum of 89 gives (10 - 9) % 10 = 1, and a sum of 90 gives 0.
    return first12 + QChar(u'0' + (10 - sum % 10) % 10);
}

QString withIsbn10Check(const QString& first9)
{
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (first9[i].unicode() - u'0') * (10 - i);
    const int check = (11 - sum % 11) % 11;
    return first9 + (check == 10 ? QChar(u'X') : QChar(u'0' + check));
}

}  // namespace quillery::bench
