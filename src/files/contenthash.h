#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// A fast 64-bit hash of a file's bytes, to tell whether a file still holds what the program read
// or wrote when its size and times cannot tell. It is fed in pieces of any size (as a save writes
// them) and gives the same result as the whole bytes at once. Not for security, and only
// comparable within one run of the program.
class ContentHash {
public:
    ContentHash();

    void add(QByteArrayView bytes);
    quint64 result() const;

    static quint64 of(QByteArrayView bytes);

private:
    void addBlock(const char* data);

    quint64 m_state;
    qint64 m_length = 0;
    QByteArray m_pending; // the start of a block that has not arrived whole yet
};
