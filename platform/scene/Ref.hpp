#pragma once
// A weak handle on a scene object or a component. Get() answers the object while it lives and
// null once Destroy was called on it (even before the scene frees it at the end of the frame)
// or once it was freed. Use it to hold on to objects across frames.
#include <concepts>
#include <cstddef>
#include <memory>

#include "platform/scene/Object.hpp"

namespace Platform {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
        : _object(object)
    {
        if (object)
            _life = static_cast<const Object*>(object)->Life();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : _object(other.Raw())
        , _life(other.LifeRecord())
    { }

    // The object, or null when it is destroyed or freed (or the handle is empty).
    T* Get() const
    {
        auto life = _life.lock();
        return life && !life->Destroyed ? _object : nullptr;
    }
    bool IsGone() const { return Get() == nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    // The pointer the handle was made from, whatever became of the object; only for comparison.
    T* Raw() const { return _object; }
    const std::weak_ptr<const Detail::LifeState>& LifeRecord() const { return _life; }

    void Reset()
    {
        _object = nullptr;
        _life.reset();
    }

    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) { return a.Raw() == b.Raw(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _object = nullptr;
    std::weak_ptr<const Detail::LifeState> _life;
};

} // namespace Platform
