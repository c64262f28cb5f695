#pragma once
// A stable sort that allocates nothing (std::stable_sort takes a buffer from the heap): an
// insertion sort, for the short lists a frame sorts (layers, cameras, layout controllers).
#include <iterator>
#include <utility>

namespace Platform {

template <class Iterator, class Less> void StableSortInPlace(Iterator begin, Iterator end, Less less)
{
    if (begin == end)
        return;
    for (Iterator i = std::next(begin); i != end; ++i) {
        auto value = std::move(*i);
        Iterator j = i;
        while (j != begin && less(value, *std::prev(j))) {
            *j = std::move(*std::prev(j));
            --j;
        }
        *j = std::move(value);
    }
}

} // namespace Platform
