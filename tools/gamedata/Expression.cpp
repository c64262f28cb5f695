/*
 * Computes formulas given as text. A recursive-descent parser turns the text into a tree of
 * shared, constant nodes, and an evaluator walks that tree, taking names and data functions from a
 * chain of scopes. Inside, errors travel as thrown Failure values; Expression::Parse and
 * Expression::Evaluate catch them and hand back an empty result with the message in `error`. A
 * tree holds no results, so one parsed expression can be evaluated again against other scopes.
 * Syntax errors show up when parsing; unknown names, wrong kinds of value and wrong argument
 * counts show up when evaluating.
 */
#include "tools/gamedata/Expression.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace Velmora::GameData {

// Whatever is not a number, flag or text is named a list, as in Describe(); a new kind of value
// needs a branch in both.
const char* KindName(const Value& value)
{
    if (value.IsNumber())
        return "number";
    if (value.IsBool())
        return "flag";
    if (value.IsText())
        return "text";
    return "list";
}

namespace {

// Names that data may not define. Call() tries its built-ins before the scope's functions, and the
// parser turns true and false into flags, so a definition under one of these names could not be
// reached. A built-in added to Call() belongs here too.
const std::set<std::string, std::less<>> BUILT_INS
    = {"floor", "ceil", "round", "abs", "min", "max", "pow", "if", "pick", "len", "true", "false"};

// Nested calls of data functions; deeper means a function calls itself without end.
constexpr int MAX_CALL_DEPTH = 64;
// Nesting of parentheses, lists and operators a text may have.
constexpr int MAX_PARSE_DEPTH = 200;

// Failures inside this file; caught at the public entry points.
struct Failure {
    std::string Message;
};

} // namespace

// One step of a parsed expression. Children hold the operands in reading order: left and right for
// Binary, the list and then the position for Index, the arguments for Call. Number is meaningful
// for Kind::Number alone; a Flag keeps its value as the text "true" or "false".
struct Expression::Node {
    enum class Kind { Number, Text, Flag, Name, List, Call, Unary, Binary, Index };
    Kind Type = Kind::Number;
    double Number = 0;
    std::string Text; // text literal, name, function or operator
    std::vector<std::shared_ptr<const Node>> Children;
};

// Accepts the same names ParsePrimary() reads: "_x2" passes, "2x" and the empty name do not. The
// casts matter because the character tests are undefined for negative char values.
bool IsIdentifier(std::string_view name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Values and functions share one set of names, and the enclosing scopes count too, so a definition
// can't hide an outer one or give a name two meanings.
bool Scope::IsTaken(std::string_view name) const
{
    for (const Scope* scope = this; scope; scope = scope->_parent) {
        if (scope->_values.contains(name) || scope->_functions.contains(name))
            return true;
    }
    return false;
}

// On failure the scope stays as it was and `error` says why; on success `error` is left untouched.
bool Scope::Define(const std::string& name, Value value, std::string& error)
{
    if (!IsIdentifier(name)) {
        error = "'" + name + "' is not a valid name";
        return false;
    }
    if (BUILT_INS.contains(name) || IsTaken(name)) {
        error = "the name '" + name + "' is already defined";
        return false;
    }
    // emplace would silently keep an older entry, so the check for taken names has to come first.
    _values.emplace(name, std::move(value));
    return true;
}

bool Scope::DefineFunction(const std::string& name, Function function, std::string& error)
{
    if (!IsIdentifier(name)) {
        error = "'" + name + "' is not a valid function name";
        return false;
    }
    if (BUILT_INS.contains(name) || IsTaken(name)) {
        error = "the name '" + name + "' is already defined";
        return false;
    }
    _functions.emplace(name, std::move(function));
    return true;
}

// Searches from this scope outwards and returns the nearest match, or null. The pointer leads into
// the scope's own storage, so it must not outlive that scope.
const Value* Scope::Find(std::string_view name) const
{
    for (const Scope* scope = this; scope; scope = scope->_parent) {
        if (auto it = scope->_values.find(name); it != scope->_values.end())
            return &it->second;
    }
    return nullptr;
}

const Function* Scope::FindFunction(std::string_view name) const
{
    for (const Scope* scope = this; scope; scope = scope->_parent) {
        if (auto it = scope->_functions.find(name); it != scope->_functions.end())
            return &it->second;
    }
    return nullptr;
}

namespace {

using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

// Each level of precedence has its own method, which calls the next tighter one. From loosest to
// tightest: ||, &&, comparisons, + and -, * / and %, the prefixes - and !, ^, and []. The text is
// only viewed and must stay alive during the parse; nodes copy what they keep.
class Parser {
public:
    explicit Parser(std::string_view text)
        : _text(text)
    { }

    // Anything left after a complete expression is an error: "1 2" fails with "unexpected '2' at
    // position 3".
    NodePtr ParseAll()
    {
        NodePtr root = ParseOr();
        SkipSpace();
        if (_at < _text.size())
            Fail("unexpected '" + std::string(1, _text[_at]) + "'");
        return root;
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
    int _depth = 0;

    [[noreturn]] void Fail(const std::string& message) const
    {
        // _at counts from 0, the position in the message from 1.
        throw Failure{message + " at position " + std::to_string(_at + 1)};
    }

    void SkipSpace()
    {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
    }

    // Consumes `token` when it comes next (and, for "<" or "=", is not the start of "<=" or "==").
    bool Accept(std::string_view token)
    {
        // Spaces are skipped even when the token doesn't match, so callers may try several tokens
        // in a row.
        SkipSpace();
        if (_text.substr(_at, token.size()) != token)
            return false;
        if (token.size() == 1 && std::string_view("<>=!").find(token[0]) != std::string_view::npos
            && _at + 1 < _text.size() && _text[_at + 1] == '=')
            return false;
        _at += token.size();
        return true;
    }

    void Expect(std::string_view token)
    {
        if (!Accept(token))
            Fail("expected '" + std::string(token) + "'");
    }

    // Number nodes are built by hand in ParsePrimary(), as this has no parameter for the number.
    static NodePtr Make(Node::Kind kind, std::string text, std::vector<NodePtr> children)
    {
        auto node = std::make_shared<Node>();
        node->Type = kind;
        node->Text = std::move(text);
        node->Children = std::move(children);
        return node;
    }

    // Bounds the parser's recursion, so deep nesting ends in a message instead of using up the
    // stack. Guards in ParseOr() and ParseUnary() suffice, since every recursive path passes
    // through one of them. A pair of parentheses passes both and counts twice: a plain "x" takes 2
    // levels, so 99 pairs around it reach the limit of 200 and 100 pairs fail.
    struct DepthGuard {
        Parser& Owner;
        explicit DepthGuard(Parser& owner)
            : Owner(owner)
        {
            if (++Owner._depth > MAX_PARSE_DEPTH)
                Owner.Fail("expression nested too deeply");
        }
        ~DepthGuard() { --Owner._depth; }
    };

    NodePtr ParseOr()
    {
        DepthGuard guard(*this);
        NodePtr left = ParseAnd();
        while (Accept("||"))
            left = Make(Node::Kind::Binary, "||", {left, ParseAnd()});
        return left;
    }

    NodePtr ParseAnd()
    {
        NodePtr left = ParseComparison();
        while (Accept("&&"))
            left = Make(Node::Kind::Binary, "&&", {left, ParseComparison()});
        return left;
    }

    // Takes at most one comparison. In "1 < 2 < 3" the second "<" is left over and ends as an
    // error; "(1 < 2) == true" works, because the parentheses start a new expression.
    NodePtr ParseComparison()
    {
        NodePtr left = ParseSum();
        for (const char* op : {"==", "!=", "<=", ">=", "<", ">"}) {
            if (Accept(op))
                return Make(Node::Kind::Binary, op, {left, ParseSum()});
        }
        return left;
    }

    // The loop makes the operators group from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. Recursing
    // for the right side would give 9.
    NodePtr ParseSum()
    {
        NodePtr left = ParseProduct();
        for (;;) {
            if (Accept("+"))
                left = Make(Node::Kind::Binary, "+", {left, ParseProduct()});
            else if (Accept("-"))
                left = Make(Node::Kind::Binary, "-", {left, ParseProduct()});
            else
                return left;
        }
    }

    NodePtr ParseProduct()
    {
        NodePtr left = ParseUnary();
        for (;;) {
            if (Accept("*"))
                left = Make(Node::Kind::Binary, "*", {left, ParseUnary()});
            else if (Accept("/"))
                left = Make(Node::Kind::Binary, "/", {left, ParseUnary()});
            else if (Accept("%"))
                left = Make(Node::Kind::Binary, "%", {left, ParseUnary()});
            else
                return left;
        }
    }

    // A prefix applies to the whole power after it, so -2^2 is -(2^2) = -4. The exponent is parsed
    // by this same method, which allows 2^-1 = 0.5 and groups powers from the right: 2^3^2 is 2^9
    // = 512.
    NodePtr ParseUnary()
    {
        DepthGuard guard(*this);
        if (Accept("-"))
            return Make(Node::Kind::Unary, "-", {ParseUnary()});
        if (Accept("!"))
            return Make(Node::Kind::Unary, "!", {ParseUnary()});
        NodePtr base = ParsePostfix();
        if (Accept("^"))
            return Make(Node::Kind::Binary, "^", {base, ParseUnary()});
        return base;
    }

    // Any primary can be indexed, and repeatedly: [5, 6][2] gives 6, and m[2][1] takes the first
    // element of m's second list.
    NodePtr ParsePostfix()
    {
        NodePtr node = ParsePrimary();
        while (Accept("["))
            node = Make(Node::Kind::Index, "[]", {node, ParseIndexAndClose()});
        return node;
    }

    NodePtr ParseIndexAndClose()
    {
        NodePtr index = ParseOr();
        Expect("]");
        return index;
    }

    // The caller has already consumed the opening bracket. Empty brackets give no items, but a
    // comma must be followed by an expression, so "[1,]" fails.
    std::vector<NodePtr> ParseArguments(std::string_view close)
    {
        std::vector<NodePtr> items;
        if (Accept(close))
            return items;
        do {
            items.push_back(ParseOr());
        } while (Accept(","));
        Expect(close);
        return items;
    }

    NodePtr ParsePrimary()
    {
        SkipSpace();
        if (_at >= _text.size())
            Fail("unexpected end of the expression");
        const char c = _text[_at];
        if (Accept("("))
            return ParseIndexAndCloseParen();
        if (Accept("["))
            return Make(Node::Kind::List, "", ParseArguments("]"));
        // Text has no escapes and runs to the next quote of the same sort, so "it's" can be
        // written in double quotes.
        if (c == '\'' || c == '"') {
            const std::size_t end = _text.find(c, _at + 1);
            if (end == std::string_view::npos)
                Fail("unterminated text");
            auto node = Make(Node::Kind::Text, std::string(_text.substr(_at + 1, end - _at - 1)), {});
            _at = end + 1;
            return node;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            // strtod needs a terminating zero, which a string_view doesn't promise, hence the
            // copy. It also reads exponents, so 1e3 is 1000; a lone "." converts nothing and is
            // refused below.
            const std::string rest(_text.substr(_at));
            char* end = nullptr;
            const double number = std::strtod(rest.c_str(), &end);
            if (end == rest.c_str())
                Fail("bad number");
            _at += static_cast<std::size_t>(end - rest.c_str());
            auto node = std::make_shared<Node>();
            node->Type = Node::Kind::Number;
            node->Number = number;
            return node;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = _at;
            while (end < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[end])) || _text[end] == '_'))
                ++end;
            std::string name(_text.substr(_at, end - _at));
            _at = end;
            if (name == "true" || name == "false")
                return Make(Node::Kind::Flag, name, {});
            // A parenthesis after the name, even with spaces between, makes it a call. Whether the
            // function exists is not checked until evaluation.
            if (Accept("("))
                return Make(Node::Kind::Call, name, ParseArguments(")"));
            return Make(Node::Kind::Name, name, {});
        }
        Fail("unexpected '" + std::string(1, c) + "'");
    }

    NodePtr ParseIndexAndCloseParen()
    {
        NodePtr inner = ParseOr();
        Expect(")");
        return inner;
    }
};

// For error messages only: the stream's default precision rounds to six digits, so 1234567 reads
// 1.23457e+06.
std::string Describe(const Value& value)
{
    std::ostringstream text;
    if (value.IsNumber())
        text << value.Number();
    else if (value.IsBool())
        text << (value.Bool() ? "true" : "false");
    else if (value.IsText())
        text << "'" << value.Text() << "'";
    else
        text << "a list of " << value.Items().size();
    return text.str();
}

// Keeps no state of its own; the scope and depth are passed down. `depth` counts nested calls of
// data functions, not the nesting of the tree.
class Evaluator {
public:
    Value Eval(const Node& node, const Scope& scope, int depth) const
    {
        switch (node.Type) {
        case Node::Kind::Number:
            return Value(node.Number);
        case Node::Kind::Text:
            return Value(node.Text);
        case Node::Kind::Flag:
            return Value(node.Text == "true");
        case Node::Kind::Name: {
            // Looks among values only, so a function's name without parentheses is reported as an
            // unknown name.
            const Value* value = scope.Find(node.Text);
            if (!value)
                throw Failure{"unknown name '" + node.Text + "'"};
            return *value;
        }
        case Node::Kind::List: {
            Value::List items;
            for (const auto& child : node.Children)
                items.push_back(Eval(*child, scope, depth));
            return Value(std::move(items));
        }
        case Node::Kind::Index: {
            const Value list = Eval(*node.Children[0], scope, depth);
            if (!list.IsList())
                throw Failure{"[] needs a list, got " + Describe(list)};
            const std::size_t index = Position(Eval(*node.Children[1], scope, depth), list.Items().size(), "[]");
            return list.Items()[index];
        }
        case Node::Kind::Unary: {
            const Value operand = Eval(*node.Children[0], scope, depth);
            if (node.Text == "!")
                return Value(!Flag(operand, "!"));
            return Value(-Num(operand, "-"));
        }
        case Node::Kind::Binary:
            return Binary(node, scope, depth);
        case Node::Kind::Call:
            return Call(node, scope, depth);
        }
        throw Failure{"bad expression"};
    }

private:
    static double Num(const Value& value, const std::string& op)
    {
        if (!value.IsNumber())
            throw Failure{"'" + op + "' needs numbers, got " + Describe(value)};
        return value.Number();
    }

    static bool Flag(const Value& value, const std::string& op)
    {
        if (!value.IsBool())
            throw Failure{"'" + op + "' needs true or false, got " + Describe(value)};
        return value.Bool();
    }

    // Turns overflow and undefined results into errors where they arise: 1e308 * 10 and (-8)^0.5
    // both fail here.
    static double Finite(double value, const std::string& op)
    {
        if (!std::isfinite(value))
            throw Failure{"'" + op + "' gives no finite number"};
        return value;
    }

    // A 1-based position within `size` elements, as a 0-based index.
    static std::size_t Position(const Value& value, std::size_t size, const std::string& op)
    {
        // With three elements, 3 becomes index 2, while 0, 4 and 1.5 are refused; with none, every
        // position is. The range must be checked before the cast, which is undefined for values
        // that don't fit. NaN fails the first comparison.
        const double number = Num(value, op);
        if (number != std::floor(number) || number < 1 || number > static_cast<double>(size))
            throw Failure{"'" + op + "' position " + Describe(value) + " is not a whole number from 1 to "
                + std::to_string(size)};
        return static_cast<std::size_t>(number) - 1;
    }

    Value Binary(const Node& node, const Scope& scope, int depth) const
    {
        const std::string& op = node.Text;
        const Value left = Eval(*node.Children[0], scope, depth);
        // The right side is evaluated only when the left doesn't settle the result, so its errors
        // can go unseen: "false && 1" is false, while "true && 1" fails because 1 is no flag.
        if (op == "&&")
            return Value(Flag(left, op) && Flag(Eval(*node.Children[1], scope, depth), op));
        if (op == "||")
            return Value(Flag(left, op) || Flag(Eval(*node.Children[1], scope, depth), op));
        const Value right = Eval(*node.Children[1], scope, depth);
        if (op == "==" || op == "!=") {
            // Comparing different kinds is an error, not simply unequal: "1 == true" fails.
            if (left.Data.index() != right.Data.index())
                throw Failure{"'" + op + "' compares " + Describe(left) + " with " + Describe(right)};
            // Equality is compared with the wanted outcome, which flips it for "!=".
            return Value((left == right) == (op == "=="));
        }
        const double a = Num(left, op);
        const double b = Num(right, op);
        if (op == "<")
            return Value(a < b);
        if (op == "<=")
            return Value(a <= b);
        if (op == ">")
            return Value(a > b);
        if (op == ">=")
            return Value(a >= b);
        if (op == "+")
            return Value(Finite(a + b, op));
        if (op == "-")
            return Value(Finite(a - b, op));
        if (op == "*")
            return Value(Finite(a * b, op));
        if ((op == "/" || op == "%") && b == 0)
            throw Failure{"division by zero"};
        if (op == "/")
            return Value(Finite(a / b, op));
        // The remainder takes the sign of the divisor, unlike std::fmod: -7 % 3 is -7 - 3 *
        // floor(-2.33...) = -7 + 9 = 2.
        if (op == "%")
            return Value(Finite(a - b * std::floor(a / b), op));
        // The one operator left here is "^".
        return Value(Finite(std::pow(a, b), op));
    }

    // The message says "or more" whenever the limits differ, which fits the open-ended built-ins;
    // a limited range such as 1 to 2 would be described wrongly.
    void Arity(const Node& node, std::size_t least, std::size_t most) const
    {
        const std::size_t count = node.Children.size();
        if (count < least || count > most) {
            throw Failure{node.Text + "() takes "
                + (least == most ? std::to_string(least) : std::to_string(least) + " or more") + " arguments, got "
                + std::to_string(count)};
        }
    }

    Value Call(const Node& node, const Scope& scope, int depth) const
    {
        const std::string& name = node.Text;
        // Arguments are evaluated on demand, and anew at each use, so each branch below should ask
        // for an argument once.
        auto arg = [&](std::size_t i) { return Eval(*node.Children[i], scope, depth); };
        auto number = [&](std::size_t i) { return Num(arg(i), name + "()"); };
        constexpr std::size_t MANY = static_cast<std::size_t>(-1);
        if (name == "floor" || name == "ceil" || name == "round" || name == "abs") {
            Arity(node, 1, 1);
            const double x = number(0);
            if (name == "floor")
                return Value(std::floor(x));
            if (name == "ceil")
                return Value(std::ceil(x));
            // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
            if (name == "round")
                return Value(std::round(x));
            return Value(std::fabs(x));
        }
        if (name == "min" || name == "max") {
            Arity(node, 1, MANY);
            double result = number(0);
            for (std::size_t i = 1; i < node.Children.size(); ++i)
                result = name == "min" ? std::min(result, number(i)) : std::max(result, number(i));
            return Value(result);
        }
        if (name == "pow") {
            Arity(node, 2, 2);
            return Value(Finite(std::pow(number(0), number(1)), "pow()"));
        }
        if (name == "if") {
            Arity(node, 3, 3);
            // Only the chosen branch is evaluated. That lets a data function call itself and still
            // end, as in if(n <= 1, 1, n * f(n - 1)).
            return Flag(arg(0), "if()") ? arg(1) : arg(2);
        }
        if (name == "pick") {
            Arity(node, 2, MANY);
            // The first argument is the position, so there is one choice fewer than arguments:
            // pick(2, 10, 20, 30) has 3 choices, gets index 1 and returns argument 2, which is 20.
            // The other choices are not evaluated.
            const std::size_t index = Position(arg(0), node.Children.size() - 1, "pick()");
            return arg(index + 1);
        }
        if (name == "len") {
            Arity(node, 1, 1);
            const Value list = arg(0);
            if (!list.IsList())
                throw Failure{"len() needs a list, got " + Describe(list)};
            return Value(static_cast<double>(list.Items().size()));
        }
        const Function* function = scope.FindFunction(name);
        if (!function)
            throw Failure{"unknown function '" + name + "'"};
        Arity(node, function->Parameters.size(), function->Parameters.size());
        // The outermost expression has depth 0, so 64 nested calls run and the 65th fails.
        // Functions that call each other in a circle are stopped as well.
        if (depth >= MAX_CALL_DEPTH)
            throw Failure{"'" + name + "' calls itself too deeply"};
        // The body sees its parameters and the scope the function was defined in, not the caller's
        // names. The arguments are still evaluated in the caller's scope.
        Scope local(function->DefinedIn);
        for (std::size_t i = 0; i < function->Parameters.size(); ++i)
            local.Bind(function->Parameters[i], arg(i));
        try {
            return Eval(function->Body->Root(), local, depth + 1);
        } catch (const Failure& failure) {
            // Each level adds its name, so a message reads like a call path: "in outer(): in
            // inner(): division by zero". Arguments are evaluated before the try, so their errors
            // are not blamed on this function.
            throw Failure{"in " + name + "(): " + failure.Message};
        }
    }
};

} // namespace

// Returns null and sets `error` when the text is no valid expression, the empty text included.
std::shared_ptr<const Expression> Expression::Parse(std::string_view text, std::string& error)
{
    try {
        return std::make_shared<const Expression>(Parser(text).ParseAll());
    } catch (const Failure& failure) {
        error = failure.Message;
        return nullptr;
    }
}

// Converts Failure alone into an empty result; other exceptions, such as running out of memory,
// pass through to the caller.
std::optional<Value> Expression::Evaluate(const Scope& scope, std::string& error) const
{
    try {
        return Evaluator().Eval(*_root, scope, 0);
    } catch (const Failure& failure) {
        error = failure.Message;
        return std::nullopt;
    }
}

// Parses the text at every call; where a formula is needed repeatedly, keeping the parsed
// Expression saves that work. Syntax messages carry a position in the text, evaluation messages
// don't.
std::optional<Value> Evaluate(std::string_view text, const Scope& scope, std::string& error)
{
    std::shared_ptr<const Expression> expression = Expression::Parse(text, error);
    if (!expression)
        return std::nullopt;
    return expression->Evaluate(scope, error);
}

} // namespace Velmora::GameData
