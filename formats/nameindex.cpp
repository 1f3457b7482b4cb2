#include "formats/nameindex.h"

#include <QHashFunctions>

NameIndex::NameIndex(qsizetype count)
{
    // At most half the slots are used, so that a probe ends soon.
    m_slots.assign(std::max<size_t>(8, size_t(count) * 2), 0);
    // The bits that count + 1 takes; the rest of the slot holds the tag.
    while (m_valueBits < 31 && (quint64(1) << m_valueBits) <= quint64(count) + 1)
        ++m_valueBits;
    m_valueMask = quint32((quint64(1) << m_valueBits) - 1);
    // A seed of the process, so that no text can choose names that all fall on one slot.
    m_seed = QHashSeed::globalSeed();
}

size_t NameIndex::hash(QStringView name) const
{
    return qHash(name, m_seed);
}
