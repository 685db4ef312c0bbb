#pragma once
// Writes an LZH archive entry by entry: level-2 headers, file data packed
// with -lh5- or stored as -lh0- when packing does not make it smaller.
// Names are taken as given (folders separated by "/"); checking that they
// are fit for an archive is the caller's job.

#include "exchange/lzh/lh5_encoder.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QIODevice>
#include <QString>

namespace quillery {

class LzhWriter {
public:
    explicit LzhWriter(QIODevice& out) : m_out(out) {}

    bool addDirectory(const QString& path, const QDateTime& modified);
    bool addFile(const QString& path, QByteArrayView content, const QDateTime& modified,
                 const Lh5Progress& progress = {});
    // Writes the end-of-archive mark; the archive is complete after it.
    bool finish();

    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }

private:
    bool write(QByteArrayView bytes);

    QIODevice& m_out;
    bool m_stopped = false;
    QString m_error;
};

}  // namespace quillery
