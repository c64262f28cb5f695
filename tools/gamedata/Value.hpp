#pragma once
// A value of the game-data templates: a number, a flag, a text or a list of values.
#include <string>
#include <variant>
#include <vector>

namespace Velmora::GameData {

struct Value {
    using List = std::vector<Value>;
    std::variant<double, bool, std::string, List> Data = 0.0;

    Value() = default;
    Value(double number)
        : Data(number)
    { }
    Value(bool flag)
        : Data(flag)
    { }
    Value(std::string text)
        : Data(std::move(text))
    { }
    // Without it a literal would become a flag (pointer to bool).
    Value(const char* text)
        : Data(std::string(text))
    { }
    Value(List list)
        : Data(std::move(list))
    { }

    bool IsNumber() const { return std::holds_alternative<double>(Data); }
    bool IsBool() const { return std::holds_alternative<bool>(Data); }
    bool IsText() const { return std::holds_alternative<std::string>(Data); }
    bool IsList() const { return std::holds_alternative<List>(Data); }
    double Number() const { return std::get<double>(Data); }
    bool Bool() const { return std::get<bool>(Data); }
    const std::string& Text() const { return std::get<std::string>(Data); }
    const List& Items() const { return std::get<List>(Data); }

    bool operator==(const Value& other) const = default;
};

// "number", "flag", "text" or "list", for messages.
const char* KindName(const Value& value);

} // namespace Velmora::GameData
