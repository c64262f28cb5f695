#pragma once
// The machinery of the request catalogue's plain rows. A row is a request class that only says
// its method, route, whether the save rides along, and its parameters in order, each with the
// text form of its value:
//
//   class JoinGuildRequest final
//       : public CatalogueRow<Wire::Get, "users/guilds/join/", Wire::NoSave, Wire::Text<"guildId">> {
//       using CatalogueRow::CatalogueRow;   // JoinGuildRequest(std::string guildId, Callback = none)
//   };
//
// The constructor takes the parameters' values in the order given, then the completion callback.
// A class whose constructor orders its arguments otherwise declares its own constructor and
// passes them on in the parameters' order. Event actions and events-progress reports have rows of
// their own (EventActionRow, EventsProgressRow) over their families' bases.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

namespace Wire {

// A string literal as a template argument.
template <std::size_t N> struct Literal {
    char Text[N]{};
    constexpr Literal(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            Text[i] = text[i];
    }
    constexpr std::string_view View() const { return {Text, N - 1}; }
};

using Pairs = Request::Pairs;
using ListPairs = Request::ListPairs;

// The parameter kinds: each gives the value's type and adds the value under its name.

// Text as it is.
template <Literal Name> struct Text {
    using Type = std::string;
    static void Add(Pairs& plain, ListPairs&, const Type& value) { plain.emplace_back(Name.View(), value); }
};
// An integer in decimal digits ("-" for negatives).
template <Literal Name> struct Int {
    using Type = int;
    static void Add(Pairs& plain, ListPairs&, Type value) { plain.emplace_back(Name.View(), std::to_string(value)); }
};
// An integer only when one is given.
template <Literal Name> struct OptionalInt {
    using Type = std::optional<int>;
    static void Add(Pairs& plain, ListPairs&, const Type& value)
    {
        if (value)
            plain.emplace_back(Name.View(), std::to_string(*value));
    }
};
// "True" or "False".
template <Literal Name> struct Bool {
    using Type = bool;
    static void Add(Pairs& plain, ListPairs&, Type value)
    {
        plain.emplace_back(Name.View(), Request::FormatBool(value));
    }
};
// "true" or "false".
template <Literal Name> struct LowerBool {
    using Type = bool;
    static void Add(Pairs& plain, ListPairs&, Type value) { plain.emplace_back(Name.View(), value ? "true" : "false"); }
};
// A double in the invariant culture (Request::FormatReal).
template <Literal Name> struct Real {
    using Type = double;
    static void Add(Pairs& plain, ListPairs&, Type value)
    {
        plain.emplace_back(Name.View(), Request::FormatReal(value));
    }
};
// A record as compact JSON through the registered serializer (empty, with an error line, when
// none is registered).
template <Literal Name, class Record> struct Json {
    using Type = Record;
    static void Add(Pairs& plain, ListPairs&, const Type& value)
    {
        const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
        if (!serializer)
            LogicLog::Error("No serializer registered; the parameter " + std::string(Name.View()) + " goes empty");
        plain.emplace_back(Name.View(), serializer ? serializer->Serialize(value, false) : std::string());
    }
};
// One pair per element under the name (which ends in "[]"); an empty list adds no pair.
template <Literal Name> struct TextList {
    using Type = std::vector<std::string>;
    static void Add(Pairs&, ListPairs& lists, const Type& values) { lists.emplace_back(Name.View(), values); }
};
template <Literal Name> struct IntList {
    using Type = std::vector<int>;
    static void Add(Pairs&, ListPairs& lists, const Type& values)
    {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const int value : values)
            texts.push_back(std::to_string(value));
        lists.emplace_back(Name.View(), std::move(texts));
    }
};

// The values of a row's parameters, kept as the constructor received them.
template <class... Params> class Values {
public:
    explicit Values(typename Params::Type... values)
        : _values(std::move(values)...)
    { }

    // The plain pairs in order; none when the row has none.
    std::optional<Pairs> Plain() const
    {
        Pairs plain;
        ListPairs lists;
        AddAll(plain, lists);
        if (plain.empty())
            return std::nullopt;
        return plain;
    }
    // The list parameters in order; none when the row has none.
    std::optional<ListPairs> Lists() const
    {
        Pairs plain;
        ListPairs lists;
        AddAll(plain, lists);
        if (lists.empty())
            return std::nullopt;
        return lists;
    }
    template <std::size_t I> const auto& Get() const { return std::get<I>(_values); }

private:
    void AddAll(Pairs& plain, ListPairs& lists) const
    {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            (Params::Add(plain, lists, std::get<I>(_values)), ...);
        }
        (std::index_sequence_for<Params...>{});
    }

    std::tuple<typename Params::Type...> _values;
};

inline constexpr Request::Method Get = Request::Method::Get;
inline constexpr Request::Method Post = Request::Method::Post;
inline constexpr bool WithSave = true;
inline constexpr bool NoSave = false;

} // namespace Wire

template <Request::Method Verb, Wire::Literal Path, bool Save, class... Params> class CatalogueRow : public Request {
public:
    explicit CatalogueRow(typename Params::Type... values, Callback onFinish = nullptr)
        : Request(std::move(onFinish))
        , _values(std::move(values)...)
    { }

    Method GetMethod() const override { return Verb; }
    bool IsSaveRequired() const override { return Save; }
    std::string Route() const override { return std::string(Path.View()); }
    std::optional<Pairs> GetParams() const override { return _values.Plain(); }
    std::optional<ListPairs> GetParamsList() const override { return _values.Lists(); }

    // The constructor's I-th parameter value.
    template <std::size_t I> const auto& Value() const { return _values.template Get<I>(); }

private:
    Wire::Values<Params...> _values;
};

} // namespace QuorlinLogic
