#pragma once

#include <array>
#include <cstdint>

/// A small ordered list of indices (seats or tokens) with a fixed capacity, so that a match
/// state holding several of them stays a plain copyable value.
template <int Capacity>
class IndexList {
public:
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    int operator[](int i) const { return _items[i]; }
    int Front() const { return _items[0]; }
    const int8_t* begin() const { return _items.data(); }
    const int8_t* end() const { return _items.data() + _count; }

    void Clear() { _count = 0; }
    /// Appends the value; a full list is left unchanged and false returned.
    bool Add(int value) {
        if (_count >= Capacity) return false;
        _items[_count++] = static_cast<int8_t>(value);
        return true;
    }
    /// Appends the value when `add` holds, without branching on it (the sets the rules build are
    /// decided by die results, which no branch predictor foresees); a full list is left unchanged.
    void AddIf(int value, bool add) {
        if (_count >= Capacity) return;
        _items[_count] = static_cast<int8_t>(value);
        _count = static_cast<int8_t>(_count + add);
    }
    int IndexOf(int value) const {
        for (int i = 0; i < _count; ++i)
            if (_items[i] == value) return i;
        return -1;
    }
    bool Contains(int value) const { return IndexOf(value) >= 0; }
    void RemoveAt(int i) {
        if (i < 0 || i >= _count) return;
        for (int j = i + 1; j < _count; ++j) _items[j - 1] = _items[j];
        --_count;
    }
    /// Removes the first occurrence of the value, keeping the order of the others.
    bool Remove(int value) {
        const int i = IndexOf(value);
        RemoveAt(i);
        return i >= 0;
    }

    bool operator==(const IndexList& other) const {
        if (_count != other._count) return false;
        for (int i = 0; i < _count; ++i)
            if (_items[i] != other._items[i]) return false;
        return true;
    }

private:
    std::array<int8_t, Capacity> _items{};
    int8_t _count = 0;
};

using TokenList = IndexList<4>;
using SeatList = IndexList<4>;
