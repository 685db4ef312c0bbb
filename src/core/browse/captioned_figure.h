#pragma once
// A status text in two parts, so that a narrow panel can cut the caption
// and keep the figure ("総冊数 ： " and "1000冊").

#include <QString>

namespace quillery {

struct CaptionedFigure {
    QString caption;
    QString figure;
    QString whole() const { return caption + figure; }
};

}  // namespace quillery
