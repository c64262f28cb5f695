/*
 * Keeps one process-wide map from resource path to factory. A plain object is wrapped in a factory
 * that returns that same object, so Find has a single route: look up, call, and turn a thrown
 * exception into a log line and null.
 */
#include "engine/resources/ResourceRegistry.hpp"

#include <exception>
#include <utility>

#include "engine/core/Log.hpp"

namespace Harrowby {

std::map<std::string, ResourceRegistry::Factory>& ResourceRegistry::Entries()
{
    // Built on the first call, so a registration made during the static initialisation of another
    // file finds a ready map.
    static std::map<std::string, Factory> entries;
    return entries;
}

void ResourceRegistry::Register(const std::string& path, std::shared_ptr<Resource> object)
{
    // A null object still makes an entry: Contains then answers true while Find answers null.
    Entries()[path] = [object = std::move(object)] { return object; };
}

void ResourceRegistry::RegisterFactory(const std::string& path, Factory factory)
{
    // Calling an empty std::function throws, so an empty factory removes the path instead of being
    // stored.
    if (!factory) {
        Entries().erase(path);
        return;
    }
    Entries()[path] = std::move(factory);
}

void ResourceRegistry::Unregister(const std::string& path)
{
    Entries().erase(path);
}

bool ResourceRegistry::Contains(const std::string& path)
{
    return Entries().contains(path);
}

void ResourceRegistry::Clear()
{
    Entries().clear();
}

std::shared_ptr<Resource> ResourceRegistry::Find(const std::string& path)
{
    auto found = Entries().find(path);
    if (found == Entries().end())
        return nullptr;
    // A copy: the factory may register or unregister paths while it runs.
    Factory factory = found->second;
    try {
        return factory();
    } catch (const std::exception& error) {
        Log::Error("The factory of resource " + path + " failed: " + error.what());
    } catch (...) {
        Log::Error("The factory of resource " + path + " failed");
    }
    return nullptr;
}

} // namespace Harrowby
