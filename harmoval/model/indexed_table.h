#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace harmoval {

// A fixed table indexed First ... Last (both included), as the tuning tables are numbered by
// pitch class or column from 1. Every element starts value-initialised (0 for numbers).
template <typename T, int First, int Last>
class IndexedTable {
  public:
    static_assert(First <= Last);
    static constexpr int kFirst = First;
    static constexpr int kLast = Last;

    static constexpr bool contains(int index) { return index >= First && index <= Last; }

    constexpr T& operator[](int index) {
        assert(contains(index));
        return items_[static_cast<std::size_t>(index - First)];
    }
    constexpr const T& operator[](int index) const {
        assert(contains(index));
        return items_[static_cast<std::size_t>(index - First)];
    }

    bool operator==(const IndexedTable&) const = default;

  private:
    std::array<T, Last - First + 1> items_{};
};

}  // namespace harmoval
