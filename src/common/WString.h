#pragma once
#include <cstddef>

// The program's wide string: UTF-16 code units, always zero-terminated once it
// owns a buffer. Capacities are multiples of 16 so that small edits rarely
// reallocate.
class WString {
public:
    WString();
    WString(const char16_t* text);
    WString(const WString& other);
    WString& operator=(const WString& other);
    WString& operator=(const char16_t* text);
    ~WString();

    static int CapacityFor(int length);

    void Assign(const char16_t* text);
    void Assign(const char16_t* text, int count);
    void AssignInt(int value);
    void AssignBool(bool value);
    void Insert(int position, const char16_t* text);
    void Append(const char16_t* text);
    void Append(char16_t c);
    void Erase(int position, int count);
    void Clear();
    void TrimStart();
    void TrimEnd();
    int Find(const char16_t* needle, int start = 0, int end = -1) const;
    int Count(const char16_t* needle, int start = 0, int end = -1) const;
    void ToLower(int start = 0, int end = -1);

    double ToDouble() const;
    long ToInt() const;
    bool ToBool() const;

    const char16_t* Text() const { return buffer ? buffer : u""; }
    char16_t* Data() { return buffer; }
    int Length() const { return length; }
    int Capacity() const { return capacity; }
    bool Empty() const { return length == 0; }
    char16_t operator[](int i) const { return buffer[i]; }
    bool Equals(const char16_t* text) const;

private:
    void Resize(int newLength);

    char16_t* buffer;
    int capacity;
    int length;
};

// Wide C-string helpers on char16_t, the same on every platform.
int StrLen16(const char16_t* s);
int StrCmp16(const char16_t* a, const char16_t* b);
int StrCmpI16(const char16_t* a, const char16_t* b);
bool IsSpace16(char16_t c);
char16_t ToLower16(char16_t c);
// wcstol and wcstod on UTF-16 text; *end receives the index after the number.
long StrToL16(const char16_t* s, int* end, int base);
double StrToD16(const char16_t* s, int* end);
// Text is true when it reads "true" in any case or as a non-zero integer.
bool ParseBool(const char16_t* text);
