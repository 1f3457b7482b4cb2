#include "formats/nameindex.h"

#include <QHashFunctions>

NameIndex::NameIndex(qsizetype count)
{
    // At most half the slots are used, so that a probe ends soon.
    size_t size = 8;
    while (size < size_t(count) * 2)
        size *= 2;
    m_slots.assign(size, -1);
    m_mask = size - 1;
    // A seed of the process, so that no text can choose names that all fall on one slot.
    m_seed = QHashSeed::globalSeed();
}

size_t NameIndex::hash(QStringView name) const
{
    return qHash(name, m_seed);
}
