/*
 * Turns a modifier's fractional value into percent text and passes it to the language service as
 * the argument of the translated name.
 */
#include "logic/economy/Modifier.hpp"

#include <charconv>

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"

namespace QuorlinLogic {
namespace {

// The shortest text that reads back as the same number ("10", "12.5").
template <class Number> std::string Shortest(Number value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Describe(const std::string& key, const std::string& percent)
{
    ILanguage* language = GameManager::Language();
    // Without a language the bare key is returned and the percent is dropped.
    if (!language)
        return key;
    return language->Get(key, {percent});
}

} // namespace

std::string Modifier::ToString(double ownedAmount) const
{
    // With Value 0.5 and 3 owned the argument is "150".
    return Describe(Name, Shortest(static_cast<double>(Value) * 100.0 * ownedAmount));
}

std::string Modifier::ToString() const
{
    return Describe(Name, Shortest(Value * 100.0f));
}

} // namespace QuorlinLogic
