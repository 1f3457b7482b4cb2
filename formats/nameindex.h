#pragma once

#include <QStringView>

#include <vector>

// An index from names to small integers for a reader that keeps its names as views into the
// text it reads: open addressing with linear probing, sized once for the names it will hold, so
// that it never grows and takes eight bytes per name. Each slot keeps a few bits of its name's
// hash beside the value, so that a probe rarely has to look at a name in the text.
class NameIndex
{
public:
    // Room for at most count names.
    explicit NameIndex(qsizetype count);

    struct Slot
    {
        qsizetype position;
        quint32 tag;
    };

    // The slot where name is or would go; nameOf(int) gives the name of a stored value.
    template<typename NameOf> Slot slot(QStringView name, const NameOf &nameOf) const
    {
        // The hash's high bits choose the first slot, its low bits make the tag.
        const quint32 hash = quint32(this->hash(name));
        const quint32 tag = (hash << m_valueBits) & ~m_valueMask;
        Slot slot { qsizetype((quint64(hash) * quint64(m_slots.size())) >> 32), tag };
        for (;;) {
            const quint32 stored = m_slots[size_t(slot.position)];
            if (stored == 0
                || ((stored & ~m_valueMask) == tag
                    && nameOf(int(stored & m_valueMask) - 1) == name))
                return slot;
            if (++slot.position == qsizetype(m_slots.size()))
                slot.position = 0;
        }
    }
    // The value in a slot, or -1 for an empty one.
    int at(Slot slot) const { return int(m_slots[size_t(slot.position)] & m_valueMask) - 1; }
    void set(Slot slot, int value)
    {
        m_slots[size_t(slot.position)] = quint32(value + 1) | slot.tag;
    }

private:
    size_t hash(QStringView name) const;

    // Each slot: the value plus one in the low bits (0 for an empty slot), the tag above them.
    std::vector<quint32> m_slots;
    quint32 m_valueMask = 0;
    int m_valueBits = 0;
    size_t m_seed = 0;
};
