#pragma once
// Calls a callback that may be empty: the operations take their finish callbacks by value and
// call them on every path, set or not.
#include <functional>

namespace QuorlinLogic {

inline void Call(const std::function<void()>& done)
{
    if (done)
        done();
}

inline void Call(const std::function<void(bool)>& result, bool value)
{
    if (result)
        result(value);
}

} // namespace QuorlinLogic
