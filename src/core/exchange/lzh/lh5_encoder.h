#pragma once
// The -lh5- method: LZSS over an 8 KiB window whose literals, match lengths
// and match positions are Huffman-coded in blocks, each block carrying its
// own code tables.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace quillery {

enum class Lh5Outcome {
    Compressed,  // bytes holds the packed stream, shorter than the input
    NotSmaller,  // packing does not pay: store the input as it is
    Stopped,     // the progress callback asked to stop
};

struct Lh5Result {
    Lh5Outcome outcome = Lh5Outcome::NotSmaller;
    QByteArray bytes;
};

// Called now and then with the number of input bytes done; false stops.
using Lh5Progress = std::function<bool(qint64 bytesDone)>;

Lh5Result compressLh5(QByteArrayView input, const Lh5Progress& progress = {});

}  // namespace quillery
