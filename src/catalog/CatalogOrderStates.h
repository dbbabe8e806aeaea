#pragma once

// The state of every order of the catalog, from the stored progress: completed (progress above
// 1), growing (the stored growing order, whatever its place), open (enough completed orders at
// lower places of its series: Pro::OPEN_CONDITION_COUNT) or locked.

#include <functional>
#include <vector>

namespace orderstates {

// progress(series, place) gives the stored progress 0 never started, 1 started, 2 completed.
// Returns 51 states by order number (element 0 unused); `selected` becomes the growing order
// when it shows as growing and keeps its value otherwise.
std::vector<int> build(const std::function<int(int, int)>& progress, int growingOrder,
                       int& selected);

}  // namespace orderstates
