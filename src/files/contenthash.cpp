#include "files/contenthash.h"

#include <algorithm>
#include <QHash>

namespace {
// The bytes are hashed in blocks of one size, each block's hash seeding the next, so the result
// does not depend on how the bytes were cut when they were handed over. Qt's hash of a block runs
// on the processor's AES instructions where it has them: well under a millisecond per megabyte.
constexpr qsizetype kBlock = 64 * 1024;
constexpr quint64 kStart = 0x9E3779B97F4A7C15ull;

quint64 hashBlock(const char* data, qsizetype size, quint64 seed) {
    return quint64(qHashBits(data, size_t(size), size_t(seed ^ kStart)));
}
} // namespace

ContentHash::ContentHash() : m_state(kStart) {}

void ContentHash::addBlock(const char* data) {
    m_state = hashBlock(data, kBlock, m_state);
}

void ContentHash::add(QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    m_length += size;
    if (!m_pending.isEmpty()) {
        const qsizetype taken = std::min(size, kBlock - m_pending.size());
        m_pending.append(data, taken);
        data += taken;
        size -= taken;
        if (m_pending.size() < kBlock)
            return;
        addBlock(m_pending.constData());
        m_pending.clear();
    }
    for (; size >= kBlock; data += kBlock, size -= kBlock)
        addBlock(data);
    if (size > 0) {
        m_pending.reserve(kBlock);
        m_pending.append(data, size);
    }
}

quint64 ContentHash::result() const {
    const quint64 last = hashBlock(m_pending.constData(), m_pending.size(), m_state);
    return last ^ (quint64(m_length) * 0xFF51AFD7ED558CCDull);
}

quint64 ContentHash::of(QByteArrayView bytes) {
    ContentHash hash;
    hash.add(bytes);
    return hash.result();
}
