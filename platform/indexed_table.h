#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace platform {

// A fixed table indexed First ... Last (both included), so that the programs' tables keep the
// numbering the pupil sees (pitch class 1 ... 13, partial 1 ... 10, note 1 ... 20). Every element
// starts value-initialised (0 for numbers, empty for texts).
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

}  // namespace platform
