#pragma once
// The parameter a popup is shown with: none, or one value of any copyable type that can be
// compared with ==. Two parameters are equal when both are none, or when they hold values of the
// same type that compare equal.
#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Harrowby {

class PopupParameter {
public:
    PopupParameter() = default;
    PopupParameter(std::nullptr_t) { }
    template <class T>
    requires(
        !std::same_as<std::decay_t<T>,
            PopupParameter> && !std::same_as<std::decay_t<T>, std::nullptr_t> && std::equality_comparable<std::decay_t<T>>)
        PopupParameter(T&& value)
        : _holder(std::make_shared<Holder<std::decay_t<T>>>(std::forward<T>(value)))
    { }

    bool HasValue() const { return static_cast<bool>(_holder); }
    // The value when it is of type T, otherwise null.
    template <class T> const T* Get() const
    {
        if (!_holder || _holder->Type() != typeid(T))
            return nullptr;
        return &static_cast<const Holder<T>*>(_holder.get())->Value;
    }

    friend bool operator==(const PopupParameter& a, const PopupParameter& b)
    {
        if (!a._holder || !b._holder)
            return !a._holder && !b._holder;
        return a._holder->Equals(*b._holder);
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& Type() const = 0;
        virtual bool Equals(const HolderBase& other) const = 0;
    };
    template <class T> struct Holder final : HolderBase {
        template <class U>
        explicit Holder(U&& value)
            : Value(std::forward<U>(value))
        { }
        const std::type_info& Type() const override { return typeid(T); }
        bool Equals(const HolderBase& other) const override
        {
            return other.Type() == typeid(T) && static_cast<const Holder&>(other).Value == Value;
        }
        T Value;
    };

    // Values are immutable once wrapped, so copies share them.
    std::shared_ptr<const HolderBase> _holder;
};

} // namespace Harrowby
