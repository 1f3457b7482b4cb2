#pragma once

#include <QStringView>

#include <vector>

// An index from names to small integers for a reader that keeps its names as views into the
// text it reads: open addressing with linear probing, sized once for the names it will hold, so
// that it never grows and takes four bytes per slot, two to four slots per name.
class NameIndex
{
public:
    // Room for at most count names.
    explicit NameIndex(qsizetype count);

    // The slot where name is or would go; nameOf(int) gives the name of a stored value.
    template<typename NameOf> qsizetype slot(QStringView name, const NameOf &nameOf) const
    {
        qsizetype slot = qsizetype(hash(name) & m_mask);
        while (m_slots[size_t(slot)] >= 0 && nameOf(m_slots[size_t(slot)]) != name)
            slot = (slot + 1) & qsizetype(m_mask);
        return slot;
    }
    // The value in a slot, or -1 for an empty one.
    int at(qsizetype slot) const { return m_slots[size_t(slot)]; }
    void set(qsizetype slot, int value) { m_slots[size_t(slot)] = value; }

private:
    size_t hash(QStringView name) const;

    std::vector<int> m_slots;
    size_t m_mask = 0;
    size_t m_seed = 0;
};
