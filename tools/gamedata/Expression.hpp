#pragma once
// The expressions of the game-data templates.
//
// Grammar, loosest binding first:
//   a || b      a && b                      (flags; the right side is evaluated only when needed)
//   a == b  a != b  a < b  a <= b  a > b  a >= b   (numbers; == and != also compare texts and flags)
//   a + b  a - b      a * b  a / b  a % b   (numbers; % is the remainder of floored division)
//   -a  !a            a ^ b                 (power, binds tighter than a leading minus: -2^2 is -4)
//   a[i]                                    (element i of a list, counted from 1)
//   numbers (12, 1.5, 2e3), 'text' or "text", true, false, [a, b, ...], names, f(a, b, ...), (a)
// Built-in functions: floor, ceil, round (halves away from zero), abs, min, max (any number of
// arguments), pow(a, b), if(flag, a, b) (evaluates only the chosen side), pick(i, a, b, ...) (the
// i-th argument, counted from 1), len(list).
// Names are looked up in a Scope chain; functions defined by the data ("NAME(a, b)" parameters)
// are called with their own scope over the scope they were defined in.
//
// Nothing here throws to its caller: failures answer none and fill an error text.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gamedata/Value.hpp"

namespace Velmora::GameData {

class Expression;
class Scope;

struct Function {
    std::vector<std::string> Parameters;
    std::shared_ptr<const Expression> Body;
    const Scope* DefinedIn = nullptr;
};

class Scope {
public:
    explicit Scope(const Scope* parent = nullptr)
        : _parent(parent)
    { }

    // Defines a name in this scope. Refused, with an error, when the name is a built-in function
    // or already defined here or in an enclosing scope (no shadowing: every name means one thing).
    bool Define(const std::string& name, Value value, std::string& error);
    bool DefineFunction(const std::string& name, Function function, std::string& error);
    // Binds a function's parameter in its own call scope, where it may hide an outer name.
    void Bind(const std::string& name, Value value) { _values.insert_or_assign(name, std::move(value)); }

    const Value* Find(std::string_view name) const;
    const Function* FindFunction(std::string_view name) const;
    bool IsTaken(std::string_view name) const;

private:
    const Scope* _parent;
    std::map<std::string, Value, std::less<>> _values;
    std::map<std::string, Function, std::less<>> _functions;
};

// True for names of letters, digits and underscores that do not start with a digit.
bool IsIdentifier(std::string_view name);

class Expression {
public:
    struct Node;

    // Parses the whole text as one expression; none with an error on a syntax error.
    static std::shared_ptr<const Expression> Parse(std::string_view text, std::string& error);

    std::optional<Value> Evaluate(const Scope& scope, std::string& error) const;
    const Node& Root() const { return *_root; }

    explicit Expression(std::shared_ptr<const Node> root)
        : _root(std::move(root))
    { }

private:
    std::shared_ptr<const Node> _root;
};

// Parses and evaluates in one step.
std::optional<Value> Evaluate(std::string_view text, const Scope& scope, std::string& error);

} // namespace Velmora::GameData
