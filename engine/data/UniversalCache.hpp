#pragma once
// A bounded cache of loaded objects by integer id that evicts the least recently requested.
//
// The synchronous form loads through a function that answers the object or none; the asynchronous
// form hands the loader a completion instead (and the requesting component, TRequester, which the
// loader may use to host its work). A failed load is logged and not remembered, so the next
// request loads again. The cache keeps shared references; whoever loads the objects owns them.
//
// An asynchronous completion that arrives after the cache is gone still reaches its caller; it is
// only not stored. A loader that completes twice is ignored (and logged) the second time.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"

namespace Harrowby {

template <class T, class TRequester = const void*> class UniversalCache {
public:
    using LoadDelegate = std::function<std::shared_ptr<T>(int id)>;
    using LoadCallback = std::function<void(std::shared_ptr<T>)>;
    using LoadDelegateAsync = std::function<void(int id, LoadCallback onLoaded, TRequester requester)>;

    // At most this many evictions follow one insertion.
    static constexpr int MAX_EVICTIONS_PER_INSERT = 5;

    UniversalCache(int capacity, LoadDelegate loadFunction, std::string cacheName)
        : _state(std::make_shared<State>())
        , _loadFunction(std::move(loadFunction))
    {
        _state->MaximumCachedSprites = capacity;
        _state->CacheName = std::move(cacheName);
    }

    UniversalCache(int capacity, LoadDelegateAsync loadAsync, std::string cacheName)
        : _state(std::make_shared<State>())
        , _loadFunctionAsync(std::move(loadAsync))
    {
        _state->MaximumCachedSprites = capacity;
        _state->CacheName = std::move(cacheName);
    }

    // Synchronous form: the object, from the cache or freshly loaded, or none.
    std::shared_ptr<T> Load(int id)
    {
        if (auto hit = _state->Hit(id))
            return hit;
        if (!_loadFunction) {
            Log::Error(
                "Cache " + _state->CacheName + " has no synchronous loader; cannot load id " + std::to_string(id));
            return nullptr;
        }
        return _state->Store(id, _loadFunction(id));
    }

    // Asynchronous form: calls onLoad exactly once with the object or none; a hit (and a cache of
    // the synchronous form) calls back at once, inside this call.
    void Load(int id, LoadCallback onLoad, TRequester requester)
    {
        if (auto hit = _state->Hit(id)) {
            if (onLoad)
                onLoad(std::move(hit));
            return;
        }
        if (!_loadFunctionAsync) {
            auto loaded = _loadFunction ? _state->Store(id, _loadFunction(id)) : _state->Store(id, nullptr);
            if (onLoad)
                onLoad(std::move(loaded));
            return;
        }
        std::weak_ptr<State> weakState = _state;
        auto called = std::make_shared<bool>(false);
        LoadCallback completion = [weakState, id, called, onLoad = std::move(onLoad)](std::shared_ptr<T> loaded) {
            if (*called) {
                Log::Error("A cache loader completed id " + std::to_string(id) + " twice; ignoring the second call");
                return;
            }
            *called = true;
            if (auto state = weakState.lock())
                loaded = state->Store(id, std::move(loaded));
            if (onLoad)
                onLoad(std::move(loaded));
        };
        _loadFunctionAsync(id, std::move(completion), requester);
    }

    bool Contains(int id) const { return _state->CachedSprites.contains(id); }
    std::size_t Count() const { return _state->CachedSprites.size(); }
    const std::string& CacheName() const { return _state->CacheName; }
    void Clear()
    {
        _state->CachedSprites.clear();
        _state->LastlyRequestedSprites.clear();
    }

private:
    struct State {
        int MaximumCachedSprites = 0;
        std::string CacheName;
        std::list<int> LastlyRequestedSprites; // most recently requested first
        std::map<int, std::shared_ptr<T>> CachedSprites;

        std::shared_ptr<T> Hit(int id)
        {
            auto found = CachedSprites.find(id);
            if (found == CachedSprites.end())
                return nullptr;
            for (auto it = LastlyRequestedSprites.begin(); it != LastlyRequestedSprites.end(); ++it) {
                if (*it == id) {
                    LastlyRequestedSprites.splice(LastlyRequestedSprites.begin(), LastlyRequestedSprites, it);
                    break;
                }
            }
            return found->second;
        }

        std::shared_ptr<T> Store(int id, std::shared_ptr<T> loaded)
        {
            if (!loaded) {
                Log::Error("Cannot load by id: " + std::to_string(id) + " from cache name: " + CacheName);
                return nullptr;
            }
            LastlyRequestedSprites.remove(id);
            LastlyRequestedSprites.push_front(id);
            CachedSprites[id] = loaded;
            for (int removed = 0;
                 removed<MAX_EVICTIONS_PER_INSERT&& static_cast<long long>(CachedSprites.size())> MaximumCachedSprites
                 && !LastlyRequestedSprites.empty();
                 ++removed) {
                CachedSprites.erase(LastlyRequestedSprites.back());
                LastlyRequestedSprites.pop_back();
            }
            return loaded;
        }
    };

    std::shared_ptr<State> _state;
    LoadDelegate _loadFunction;
    LoadDelegateAsync _loadFunctionAsync;
};

} // namespace Harrowby
