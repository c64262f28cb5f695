#pragma once
// The one JSON mapping of records. A record describes its fields once; one walker writes and reads
// every record from that description, so there is no hand-written to/from pair anywhere.
//
// Describing a record (inside the struct or class; the names are written exactly as declared):
//
//     struct Config {
//         int Version = 0;
//         std::vector<int> RemovedItemsIds{118};
//         HARROWBY_JSON_FIELDS(Version, RemovedItemsIds);
//     };
//
//     struct RareItem : Item {                       // base fields first, then the record's own
//         int Rarity = 0;
//         HARROWBY_JSON_FIELDS_WITH_BASE(Item, Rarity);
//     };
//
// Read-only properties are written after the fields and never read back. Write the description by
// hand, call the field list, then name each property with the value or with a callable that gives
// it (a callable is only called when writing):
//
//     struct Stats {
//         int Count = 0;
//         double Sum = 0;
//         double Average() const { return Count == 0 ? 0 : Sum / Count; }
//         HARROWBY_JSON_FIELDS(Count, Sum);
//         HARROWBY_JSON_DESCRIBE(self, visitor)
//         {
//             HarrowbyJsonFields(self, visitor);
//             visitor.ReadOnly("Average", [&] { return self.Average(); });
//         }
//     };
//
// `self` is the record (const when writing) and `visitor` takes Field(name, member) and
// ReadOnly(name, valueOrCallable). Names are string literals (a FieldName, checked when compiled
// to need no escaping), so they are written as they are. A record derived from one with HARROWBY_JSON_DESCRIBE needs
// its own HARROWBY_JSON_DESCRIBE (the compiler says so); HARROWBY_JSON_FIELDS_WITH_BASE includes the base's whole
// description, properties too.
//
// Enumeration names, at namespace scope next to the enumeration (found by argument-dependent lookup):
//
//     enum class CurrencyType { Unknown = 0, Basic = 2, Watts = 3, Premium = 4 };
//     HARROWBY_JSON_ENUM(CurrencyType, Unknown, Basic, Watts, Premium);
//
// The JSON form:
// - a record is an object of its fields in the order described; nested records are nested objects;
// - bool is true/false; integers of every width are numbers; float and double are numbers written
//   to read back exactly (a non-finite one is written as null with a warning); std::string is a string;
// - enumeration values are always numbers (the underlying value);
// - std::vector, std::list, std::deque, std::set and std::unordered_set are arrays;
// - std::map and std::unordered_map are objects keyed by the decimal text of an integer key ("12"),
//   by the name of an enumeration key ("Basic"; its decimal value when it has no name) or by a string key;
//   an OrderedMap (platform/json/OrderedMap.hpp) is the same object, kept in the text's member order;
// - std::optional, std::shared_ptr and std::unique_ptr holding none are null;
// - Json::RawJson (and records derived from it) is its JSON text as it is, null when the text is empty.
//
// Reading (Read answers false when the node does not fit the type, and then the target is unchanged):
// - a record reads into the existing object: members missing from the text keep what the object
//   holds (the constructor's defaults for a new object) and members that match no field are ignored;
//   a member that does not fit its field, or is null for a field that cannot hold none, leaves the
//   field unchanged;
// - when a member name or map key appears twice in one object, the first one is read;
// - an integral double such as 5.0 is accepted for an integer; a number beyond the range of its
//   integer or float field reads as the nearest value the field holds (the largest, the smallest,
//   0 for a negative number of an unsigned field), with a warning: never as 0 or the old value;
//   a fraction for an integer does not fit;
// - an enumeration reads from its number (range-checked to the underlying type; out of range does
//   not fit) or from its name;
// - a container is replaced by the text's content (never appended to the defaults); a container
//   whose element, key or value does not fit does not fit as a whole;
// - null gives none for optional and pointers; any other value creates a default-constructed T
//   and reads into it (a pointer never reads into the object it held, which others may share).
//
// Inside a Json::ReadReport (JsonReadReport.hpp) every member that did not fit and every saturated
// number is noted with its path, and the report may ask that unfit elements of containers be
// skipped rather than fail their container.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/json/JsonNode.hpp"
#include "platform/json/JsonReadReport.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/json/OrderedMap.hpp"

// FOR_EACH over up to 342 arguments: each rescan of HARROWBY_JSON_EXPAND_ expands one more element.
// A longer list fails to compile (it is never cut short silently).
#define HARROWBY_JSON_PARENS_ ()
#define HARROWBY_JSON_EXPAND_(...)                                                                                     \
    HARROWBY_JSON_EXPAND4_(HARROWBY_JSON_EXPAND4_(HARROWBY_JSON_EXPAND4_(HARROWBY_JSON_EXPAND4_(__VA_ARGS__))))
#define HARROWBY_JSON_EXPAND4_(...)                                                                                    \
    HARROWBY_JSON_EXPAND3_(HARROWBY_JSON_EXPAND3_(HARROWBY_JSON_EXPAND3_(HARROWBY_JSON_EXPAND3_(__VA_ARGS__))))
#define HARROWBY_JSON_EXPAND3_(...)                                                                                    \
    HARROWBY_JSON_EXPAND2_(HARROWBY_JSON_EXPAND2_(HARROWBY_JSON_EXPAND2_(HARROWBY_JSON_EXPAND2_(__VA_ARGS__))))
#define HARROWBY_JSON_EXPAND2_(...)                                                                                    \
    HARROWBY_JSON_EXPAND1_(HARROWBY_JSON_EXPAND1_(HARROWBY_JSON_EXPAND1_(HARROWBY_JSON_EXPAND1_(__VA_ARGS__))))
#define HARROWBY_JSON_EXPAND1_(...) __VA_ARGS__
#define HARROWBY_JSON_FOR_EACH_(macro, context, ...)                                                                   \
    __VA_OPT__(HARROWBY_JSON_EXPAND_(HARROWBY_JSON_FOR_EACH_STEP_(macro, context, __VA_ARGS__)))
#define HARROWBY_JSON_FOR_EACH_STEP_(macro, context, first, ...)                                                       \
    macro(context, first) __VA_OPT__(HARROWBY_JSON_FOR_EACH_AGAIN_ HARROWBY_JSON_PARENS_(macro, context, __VA_ARGS__))
#define HARROWBY_JSON_FOR_EACH_AGAIN_() HARROWBY_JSON_FOR_EACH_STEP_

#define HARROWBY_JSON_FIELD_(unused, name) harrowbyJsonVisitor_.Field(#name, harrowbyJsonSelf_.name);
#define HARROWBY_JSON_ENUM_NAME_(type, name) ::Platform::Json::EnumName<type>{type::name, #name},

// Declares the record's field list, HarrowbyJsonFields(self, visitor). Follow it with a semicolon.
#define HARROWBY_JSON_FIELDS(...)                                                                                      \
    template <class HarrowbyJsonSelf_, class HarrowbyJsonVisitor_>                                                     \
    static void HarrowbyJsonFields([[maybe_unused]] HarrowbyJsonSelf_& harrowbyJsonSelf_,                              \
        [[maybe_unused]] HarrowbyJsonVisitor_& harrowbyJsonVisitor_)                                                   \
    {                                                                                                                  \
        HARROWBY_JSON_FOR_EACH_(HARROWBY_JSON_FIELD_, ~, __VA_ARGS__)                                                  \
    }                                                                                                                  \
    auto HarrowbyJsonFieldsOwner_()->std::remove_cvref_t<decltype(*this)>

// The field list of a derived record: the base's description first, then the listed fields.
#define HARROWBY_JSON_FIELDS_WITH_BASE(Base, ...)                                                                      \
    template <class HarrowbyJsonSelf_, class HarrowbyJsonVisitor_>                                                     \
    static void HarrowbyJsonFields(HarrowbyJsonSelf_& harrowbyJsonSelf_, HarrowbyJsonVisitor_& harrowbyJsonVisitor_)   \
    {                                                                                                                  \
        ::Platform::Json::Detail::DescribeBase<Base>(harrowbyJsonSelf_, harrowbyJsonVisitor_);                         \
        HARROWBY_JSON_FOR_EACH_(HARROWBY_JSON_FIELD_, ~, __VA_ARGS__)                                                  \
    }                                                                                                                  \
    auto HarrowbyJsonFieldsOwner_()->std::remove_cvref_t<decltype(*this)>

// Heads a hand-written description; the body follows in braces. See the top of this header.
#define HARROWBY_JSON_DESCRIBE(self, visitor)                                                                          \
    auto HarrowbyJsonDescribeOwner_()->std::remove_cvref_t<decltype(*this)>;                                           \
    template <class HarrowbyJsonSelf_, class HarrowbyJsonVisitor_>                                                     \
    static void HarrowbyJsonDescribe(HarrowbyJsonSelf_& self, HarrowbyJsonVisitor_& visitor)

// Names of an enumeration's members, at namespace scope in the enumeration's namespace. Follow it
// with a semicolon. Two names for one value: the first is written, both are read.
#define HARROWBY_JSON_ENUM(Type, ...)                                                                                  \
    [[maybe_unused]] constexpr auto HarrowbyJsonEnumNames(Type) noexcept                                               \
    {                                                                                                                  \
        return std::array{HARROWBY_JSON_FOR_EACH_(HARROWBY_JSON_ENUM_NAME_, Type, __VA_ARGS__)};                       \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Type>, "HARROWBY_JSON_ENUM names the members of an enumeration")

namespace Platform::Json {

// The name of a described field or property: a string literal with no character that JSON must
// escape (checked when compiled), so the writer copies it as it is.
struct FieldName {
    template <std::size_t N>
    consteval FieldName(const char (&text)[N]) // NOLINT: literals convert implicitly
        : Text(text, N - 1)
    {
        for (char c : Text)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
                throw "a field name must need no escaping in JSON";
    }

    std::string_view Text;
};

template <class Enum> struct EnumName {
    Enum Value;
    std::string_view Name;
};

// A value the program carries without reading it, kept as its compact JSON text: a record whose
// fields are not modelled yet derives from it. Written as the text (null when the text is empty;
// a text that is not one JSON value makes the writer refuse it); read as the compact text of
// whatever value the member holds (empty for null).
struct RawJson {
    std::string Text;
};

template <class T> void Write(JsonWriter& writer, const T& value);
template <class T> bool Read(const JsonNode& node, T& value);

namespace Detail {

template <class T, template <class...> class Template> struct IsSpecialization : std::false_type { };
template <template <class...> class Template, class... Arguments>
struct IsSpecialization<Template<Arguments...>, Template> : std::true_type { };
template <class T, template <class...> class Template>
inline constexpr bool IS_SPECIALIZATION = IsSpecialization<std::remove_cv_t<T>, Template>::value;

template <class> inline constexpr bool ALWAYS_FALSE = false;

// Stands in for the real visitors when testing whether a type is described.
struct ProbeVisitor {
    template <class FieldType> void Field(FieldName, FieldType&);
    template <class Value> void ReadOnly(FieldName, const Value&);
};

template <class T>
concept HasFieldList = requires(T& self, ProbeVisitor& visitor)
{
    T::HarrowbyJsonFields(self, visitor);
};
template <class T>
concept HasDescription = requires(T& self, ProbeVisitor& visitor)
{
    T::HarrowbyJsonDescribe(self, visitor);
};
template <class T>
concept Described = std::is_class_v<T> &&(HasFieldList<T> || HasDescription<T>);

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires
{
    HarrowbyJsonEnumNames(T{});
};

template <class T>
concept Sequence = IS_SPECIALIZATION<T, std::vector> || IS_SPECIALIZATION<T, std::list> || IS_SPECIALIZATION<T,
    std::deque> || IS_SPECIALIZATION<T, std::set> || IS_SPECIALIZATION<T, std::unordered_set>;
template <class T>
concept Dictionary
    = IS_SPECIALIZATION<T, std::map> || IS_SPECIALIZATION<T, std::unordered_map> || IS_SPECIALIZATION<T, OrderedMap>;
template <class T>
concept SharedPointer = IS_SPECIALIZATION<T, std::shared_ptr>;
template <class T>
concept UniquePointer = IS_SPECIALIZATION<T, std::unique_ptr> && std::is_same_v<typename T::deleter_type,
    std::default_delete<typename T::element_type>>;
template <class T>
concept Optional = IS_SPECIALIZATION<T, std::optional>;
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Calls the description of T on `self` (T or const T), checking that the description is T's own
// rather than one inherited from a base record.
template <class T, class Self, class Visitor> void Describe(Self& self, Visitor& visitor)
{
    if constexpr (HasDescription<T>) {
        static_assert(std::is_same_v<decltype(std::declval<T&>().HarrowbyJsonDescribeOwner_()), T>,
            "this record inherits a HARROWBY_JSON_DESCRIBE; give it its own");
        T::HarrowbyJsonDescribe(self, visitor);
    } else {
        static_assert(std::is_same_v<decltype(std::declval<T&>().HarrowbyJsonFieldsOwner_()), T>,
            "this record inherits its base's field list; describe it with HARROWBY_JSON_FIELDS_WITH_BASE");
        T::HarrowbyJsonFields(self, visitor);
    }
}

template <class Base, class Self, class Visitor> void DescribeBase(Self& self, Visitor& visitor)
{
    static_assert(Described<Base>, "the base of HARROWBY_JSON_FIELDS_WITH_BASE must be a described record");
    using BaseSelf = std::conditional_t<std::is_const_v<Self>, const Base, Base>;
    Describe<Base>(static_cast<BaseSelf&>(self), visitor);
}

} // namespace Detail

// The name of an enumeration value; none when the enumeration has no names or the value has none.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr std::optional<std::string_view> NameOf(Enum value)
{
    if constexpr (Detail::NamedEnum<Enum>) {
        for (const auto& entry : HarrowbyJsonEnumNames(Enum{}))
            if (entry.Value == value)
                return entry.Name;
    }
    return std::nullopt;
}

// The enumeration value of a name; none when no member has that name.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name)
{
    if constexpr (Detail::NamedEnum<Enum>) {
        for (const auto& entry : HarrowbyJsonEnumNames(Enum{}))
            if (entry.Name == name)
                return entry.Value;
    }
    return std::nullopt;
}

namespace Detail {

template <Integer I> bool IntegerFromText(std::string_view text, I& value)
{
    I parsed{};
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || last != end)
        return false;
    value = parsed;
    return true;
}

template <class Key>
concept MapKey = Integer<Key> || std::is_enum_v<Key> || std::is_same_v<Key, std::string>;

template <class Key> void WriteKey(JsonWriter& writer, const Key& key)
{
    static_assert(MapKey<Key>, "JSON map keys are integers, enumerations or std::string");
    if constexpr (std::is_same_v<Key, std::string>) {
        writer.Key(key);
    } else if constexpr (std::is_enum_v<Key>) {
        // Enumeration names are identifiers (HARROWBY_JSON_ENUM), which need no escaping.
        if (std::optional<std::string_view> name = NameOf(key))
            writer.ConstantKey(*name);
        else
            WriteKey(writer, static_cast<std::underlying_type_t<Key>>(key));
    } else {
        char text[24];
        auto result = std::to_chars(text, text + sizeof text, key);
        writer.ConstantKey(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
    }
}

template <class Key> bool ReadKey(std::string_view text, Key& key)
{
    if constexpr (std::is_same_v<Key, std::string>) {
        key.assign(text);
        return true;
    } else if constexpr (std::is_enum_v<Key>) {
        if (std::optional<Key> named = EnumFromName<Key>(text)) {
            key = *named;
            return true;
        }
        std::underlying_type_t<Key> number{};
        if (!IntegerFromText(text, number))
            return false;
        key = static_cast<Key>(number);
        return true;
    } else {
        return IntegerFromText(text, key);
    }
}

class WriteVisitor {
public:
    explicit WriteVisitor(JsonWriter& writer)
        : _writer(writer)
    { }

    template <class FieldType> void Field(FieldName name, const FieldType& value)
    {
        _writer.ConstantKey(name.Text);
        Json::Write(_writer, value);
    }

    template <class Value> void ReadOnly(FieldName name, const Value& valueOrGetter)
    {
        if constexpr (std::is_invocable_v<const Value&>)
            Field(name, valueOrGetter());
        else
            Field(name, valueOrGetter);
    }

private:
    JsonWriter& _writer;
};

// Finds each field's member; the text usually lists members in the order of the fields, so the
// member after the last one found is tried first.
class ReadVisitor {
public:
    explicit ReadVisitor(const JsonNode& object)
        : _object(object)
        , _count(object.Size())
    { }

    template <class FieldType> void Field(FieldName field, FieldType& value)
    {
        static_assert(!std::is_const_v<FieldType>, "a described field cannot be const");
        const std::string_view name = field.Text;
        std::optional<JsonNode> member = Locate(name);
        if (!member)
            return;
        // A member that does not fit leaves the field as it is.
        ReadReport* report = ReadReport::Active();
        if (!report) {
            Json::Read(*member, value);
            return;
        }
        ReportScope scope(report, name);
        if (!Json::Read(*member, value))
            report->NoteUnfit();
    }

    template <class Value> void ReadOnly(FieldName, const Value&) { }

private:
    std::optional<JsonNode> Locate(std::string_view name)
    {
        // While every member before the cursor matched an earlier field, the member at the cursor
        // is the first one with its name whenever the name matches.
        if (_inOrder && _cursor < _count) {
            JsonMember member = _object.MemberAt(_cursor);
            if (member.Name == name) {
                ++_cursor;
                return member.Value;
            }
        }
        std::optional<std::size_t> index = _object.FindIndex(name);
        if (!index)
            return std::nullopt;
        _inOrder = false;
        return _object.MemberAt(*index).Value;
    }

    JsonNode _object;
    std::size_t _count;
    std::size_t _cursor = 0;
    bool _inOrder = true;
};

template <class Container> void ReserveFor(Container& container, std::size_t count)
{
    if constexpr (requires { container.reserve(count); })
        container.reserve(count);
}

// The limit `value` takes for a number beyond the range of T, with the warning; false for a
// number within the range (a fraction for an integer), which does not fit.
template <class T> bool Saturate(double number, T& value)
{
    constexpr T lowest = std::numeric_limits<T>::lowest();
    constexpr T highest = std::numeric_limits<T>::max();
    // A number equal to a limit that the integer read refused is a rounded double beyond it.
    T limit;
    if (number >= static_cast<double>(highest))
        limit = highest;
    else if (number <= static_cast<double>(lowest))
        limit = lowest;
    else
        return false;
    char text[48];
    auto result = std::to_chars(text, text + sizeof text, limit);
    ReportSaturated(number, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
    value = limit;
    return true;
}

// `saturate`: a number beyond the range of an integer or float field reads as the limit (false for
// the underlying numbers of enumerations, whose out-of-range values do not fit).
template <class T> bool ReadNumber(const JsonNode& node, T& value, bool saturate = true)
{
    if constexpr (std::is_same_v<T, bool>) {
        std::optional<bool> parsed = node.AsBool();
        if (!parsed)
            return false;
        value = *parsed;
    } else if constexpr (Integer<T>) {
        std::optional<T> parsed = node.AsInteger<T>();
        if (!parsed) {
            std::optional<double> number = saturate ? node.AsDouble() : std::nullopt;
            return number && std::floor(*number) == *number && Saturate(*number, value);
        }
        value = *parsed;
    } else if constexpr (std::is_same_v<T, float>) {
        std::optional<double> parsed = node.AsDouble();
        if (!parsed)
            return false;
        // Anything below the midpoint between the largest float and 2^128 rounds to a finite float.
        constexpr double FLOAT_LIMIT = 0x1.ffffffp127;
        if (!(std::abs(*parsed) < FLOAT_LIMIT))
            return Saturate(*parsed, value);
        value = static_cast<float>(*parsed);
    } else {
        std::optional<double> parsed = node.AsDouble();
        if (!parsed)
            return false;
        value = *parsed;
    }
    return true;
}

} // namespace Detail

// Writes `value` as one JSON value (see the top of this header for the form of each type).
template <class T> void Write(JsonWriter& writer, const T& value)
{
    using namespace Detail;
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            writer.Int(static_cast<std::int64_t>(value));
        else
            writer.Uint(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_enum_v<T>) {
        Write(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        writer.String(value);
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        if (value == nullptr)
            writer.Null();
        else
            writer.String(value);
    } else if constexpr (Optional<T> || SharedPointer<T> || UniquePointer<T>) {
        if (!value)
            writer.Null();
        else
            Write(writer, *value);
    } else if constexpr (Sequence<T>) {
        writer.StartArray();
        for (const auto& element : value)
            Write(writer, element);
        writer.EndArray();
    } else if constexpr (Dictionary<T>) {
        writer.StartObject();
        for (const auto& [key, mapped] : value) {
            WriteKey(writer, key);
            Write(writer, mapped);
        }
        writer.EndObject();
    } else if constexpr (std::is_base_of_v<RawJson, T>) {
        if (value.Text.empty())
            writer.Null();
        else
            writer.Raw(value.Text);
    } else if constexpr (Described<T>) {
        writer.StartObject();
        WriteVisitor visitor(writer);
        Describe<T>(value, visitor);
        writer.EndObject();
    } else {
        static_assert(ALWAYS_FALSE<T>, "this type has no JSON mapping (describe records with HARROWBY_JSON_FIELDS)");
    }
}

// Reads `value` from `node`; false when the node does not fit the type (then `value` is unchanged).
template <class T> bool Read(const JsonNode& node, T& value)
{
    using namespace Detail;
    static_assert(!std::is_const_v<T>, "cannot read into a const value");
    if constexpr (std::is_arithmetic_v<T>) {
        return ReadNumber(node, value);
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if (std::optional<std::string_view> name = node.AsString()) {
            std::optional<T> named = EnumFromName<T>(*name);
            if (!named)
                return false;
            value = *named;
            return true;
        }
        Underlying number{};
        if (!ReadNumber(node, number, false))
            return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::optional<std::string_view> text = node.AsString();
        if (!text)
            return false;
        value.assign(*text);
        return true;
    } else if constexpr (Optional<T>) {
        if (node.IsNull()) {
            value.reset();
            return true;
        }
        typename T::value_type staged{};
        if (!Read(node, staged))
            return false;
        value = std::move(staged);
        return true;
    } else if constexpr (SharedPointer<T> || UniquePointer<T>) {
        using Pointee = typename T::element_type;
        static_assert(!std::is_const_v<Pointee> && !std::is_array_v<Pointee>, "cannot read into this pointer type");
        if (node.IsNull()) {
            value.reset();
            return true;
        }
        T staged;
        if constexpr (SharedPointer<T>)
            staged = std::make_shared<Pointee>();
        else
            staged = std::make_unique<Pointee>();
        if (!Read(node, *staged))
            return false;
        value = std::move(staged);
        return true;
    } else if constexpr (Sequence<T>) {
        if (!node.IsArray())
            return false;
        T staged;
        std::size_t count = node.Size();
        ReserveFor(staged, count);
        ReadReport* report = ReadReport::Active();
        for (std::size_t index = 0; index < count; ++index) {
            typename T::value_type element{};
            char position[24];
            std::string_view name;
            if (report)
                name = std::string_view(position, std::to_chars(position, position + sizeof position, index).ptr);
            ReportScope scope(report, name);
            if (!Read(node.At(index), element)) {
                if (!report || !report->SkipsUnfitElements())
                    return false;
                report->NoteUnfit();
                continue;
            }
            staged.insert(staged.end(), std::move(element));
        }
        value = std::move(staged);
        return true;
    } else if constexpr (Dictionary<T>) {
        static_assert(MapKey<typename T::key_type>, "JSON map keys are integers, enumerations or std::string");
        if (!node.IsObject())
            return false;
        T staged;
        std::size_t count = node.Size();
        ReserveFor(staged, count);
        ReadReport* report = ReadReport::Active();
        for (std::size_t index = 0; index < count; ++index) {
            JsonMember member = node.MemberAt(index);
            ReportScope scope(report, member.Name);
            typename T::key_type key{};
            typename T::mapped_type mapped{};
            if (!ReadKey(member.Name, key) || !Read(member.Value, mapped)) {
                if (!report || !report->SkipsUnfitElements())
                    return false;
                report->NoteUnfit();
                continue;
            }
            staged.try_emplace(std::move(key), std::move(mapped));
        }
        value = std::move(staged);
        return true;
    } else if constexpr (std::is_base_of_v<RawJson, T>) {
        value.Text = node.IsNull() ? std::string() : node.CompactText();
        return true;
    } else if constexpr (Described<T>) {
        if (!node.IsObject())
            return false;
        ReadVisitor visitor(node);
        Describe<T>(value, visitor);
        return true;
    } else {
        static_assert(ALWAYS_FALSE<T>, "this type has no JSON mapping (describe records with HARROWBY_JSON_FIELDS)");
        return false;
    }
}

} // namespace Platform::Json
