#pragma once
#include "common/PointerArray.h"

#include <type_traits>

// A PointerArray whose elements are all T; it never deletes them.
template <class T> class TypedArray {
public:
    TypedArray() = default;
    TypedArray(const TypedArray&) = delete;
    TypedArray& operator=(const TypedArray&) = delete;

    bool Insert(int index, T* element) { return items.Insert(index, element); }
    bool Add(T* element) { return items.Add(element); }
    void Remove(int index, int removeCount = 1) { items.Remove(index, removeCount); }
    void RemoveAll() { items.RemoveAll(); }
    void Set(int index, T* element) { items.Set(index, element); }
    int Count() const { return items.Count(); }
    int Capacity() const { return items.Capacity(); }

    // Null outside the array.
    T* Get(int index) const { return static_cast<T*>(items.Get(index)); }
    // Reads as At<T>(i) did on the untyped array; another type does not compile.
    template <class U = T> U* At(int index) const
    {
        static_assert(std::is_same<U, T>::value, "the array holds one element type");
        return Get(index);
    }

private:
    PointerArray items;
};

// The same for a list that owns its elements: they go with DeleteAll, Delete
// and the array itself, while Remove and RemoveAll only forget them.
template <class T> class OwningArray : public TypedArray<T> {
public:
    OwningArray() = default;
    ~OwningArray() { DeleteAll(); }

    void Delete(int index)
    {
        delete this->Get(index);
        this->Remove(index);
    }
    void DeleteAll()
    {
        for (int i = 0; i < this->Count(); ++i)
            delete this->Get(i);
        this->RemoveAll();
    }
};
