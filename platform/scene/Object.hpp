#pragma once
// The base of scene objects and components: a life record that weak handles (Ref<T>) observe.
// An object counts as destroyed from the moment Destroy is called on it (or on an object above
// it), although its memory stays valid until the scene frees it at the end of the frame.
#include <atomic>
#include <memory>

namespace Platform {

namespace Detail {
struct LifeState {
    bool Destroyed = false;
};
} // namespace Detail

class Object {
public:
    Object()
        : _life(std::make_shared<Detail::LifeState>())
        , _instanceId(NextInstanceId())
    { }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once Destroy was called on this object or on a scene object above it.
    bool IsDestroyed() const { return _life->Destroyed; }
    // The life record, expired once the object is freed.
    std::weak_ptr<const Detail::LifeState> Life() const { return _life; }
    // A number no other object of the process has (object pools key their objects by it).
    int InstanceId() const { return _instanceId; }

protected:
    void MarkDestroyed() { _life->Destroyed = true; }

private:
    static int NextInstanceId()
    {
        static std::atomic<int> next{1};
        return next.fetch_add(1);
    }

    std::shared_ptr<Detail::LifeState> _life;
    int _instanceId;
};

} // namespace Platform
