/*
 * Keeps pointers and floats in contiguous blocks that one shared helper grows and shrinks. Adding
 * secures room before touching an element, so a failed allocation leaves contents and count
 * unchanged. Removing closes the gap first, then lets the block shrink.
 */
#include "common/PointerArray.h"

#include <cstdlib>
#include <cstring>

template <class T> static bool Regrow(T*& data, int& capacity, int newCount)
{
    // A full block, or one with fewer than 16 spare slots, stays: 32 slots serve 17 to 32
    // elements.
    if (capacity == newCount || (capacity >= newCount && capacity - newCount < 16))
        return true;
    int newCapacity = PointerArray::CapacityFor(newCount);
    T* grown = static_cast<T*>(std::realloc(data, sizeof(T) * newCapacity));
    if (!grown)
        return false;
    data = grown;
    capacity = newCapacity;
    return true;
}

PointerArray::PointerArray() : data(nullptr), capacity(0), count(0) {}

PointerArray::~PointerArray() { std::free(data); }

// The result is above n even for exact multiples: 15 gives 16, 16 gives 32.
int PointerArray::CapacityFor(int n) { return n - n % 16 + 16; }

bool PointerArray::Reallocate(int newCount) { return Regrow(data, capacity, newCount); }

bool PointerArray::Insert(int index, void* element)
{
    if (index < 0 || index > count)
        return false;
    if (!Reallocate(count + 1))
        return false;
    std::memmove(data + index + 1, data + index, sizeof(void*) * (count - index));
    data[index] = element;
    ++count;
    return true;
}

void PointerArray::Remove(int index, int removeCount)
{
    if (index < 0 || index >= count || removeCount <= 0)
        return;
    if (removeCount > count - index)
        removeCount = count - index;
    std::memmove(data + index, data + index + removeCount, sizeof(void*) * (count - index - removeCount));
    count -= removeCount;
    // A failed shrink can be ignored, because realloc then leaves the old, larger block valid.
    Reallocate(count);
}

FloatArray::FloatArray() : data(nullptr), capacity(0), count(0) {}

FloatArray::~FloatArray() { std::free(data); }

bool FloatArray::Add(float value)
{
    if (!Regrow(data, capacity, count + 1))
        return false;
    data[count++] = value;
    return true;
}

void FloatArray::RemoveAll()
{
    count = 0;
    Regrow(data, capacity, 0);
}
