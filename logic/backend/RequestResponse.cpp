#include "logic/backend/RequestResponse.hpp"

#include <charconv>

namespace QuorlinLogic {

int RequestResponse::GetInt() const
{
    int value = 0;
    const char* begin = RawData.data();
    const char* end = begin + RawData.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end)
        return 0;
    return value;
}

} // namespace QuorlinLogic
