#pragma once
#include <cstddef>

// A growable array of 4-byte-or-pointer-sized elements. Capacity grows and
// shrinks in steps of 16. The array never deletes what its elements point to;
// owning lists do that before removing.
class PointerArray {
public:
    PointerArray();
    ~PointerArray();
    PointerArray(const PointerArray&) = delete;
    PointerArray& operator=(const PointerArray&) = delete;

    static int CapacityFor(int count);

    bool Insert(int index, void* element);
    bool Add(void* element) { return Insert(count, element); }
    void Remove(int index, int removeCount = 1);
    void RemoveAll() { Remove(0, count); }

    void* Get(int index) const { return index >= 0 && index < count ? data[index] : nullptr; }
    void Set(int index, void* element) { data[index] = element; }
    int Count() const { return count; }
    int Capacity() const { return capacity; }

    template <class T> T* At(int index) const { return static_cast<T*>(Get(index)); }

private:
    bool Reallocate(int newCount);

    void** data;
    int capacity;
    int count;
};

// A PointerArray-like array of floats with the same capacity rule.
class FloatArray {
public:
    FloatArray();
    ~FloatArray();
    FloatArray(const FloatArray&) = delete;
    FloatArray& operator=(const FloatArray&) = delete;

    bool Add(float value);
    void RemoveAll();
    float operator[](int index) const { return data[index]; }
    int Count() const { return count; }
    int Capacity() const { return capacity; }

private:
    float* data;
    int capacity;
    int count;
};
