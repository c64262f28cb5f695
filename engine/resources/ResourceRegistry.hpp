#pragma once
// The packaged objects that are not plain texts (pictures, scene-object templates, configuration
// objects): the client registers them by resource path at start-up, and the resource loader asks
// here before it falls back to the text resources of the platform. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/Resource.hpp"

namespace Harrowby {

class ResourceRegistry {
public:
    // Makes the object for a path on each load; may answer null (nothing found).
    using Factory = std::function<std::shared_ptr<Resource>()>;

    // Registers (or replaces) a shared object under the path.
    static void Register(const std::string& path, std::shared_ptr<Resource> object);
    // Registers (or replaces) a factory under the path.
    static void RegisterFactory(const std::string& path, Factory factory);
    static void Unregister(const std::string& path);
    static bool Contains(const std::string& path);
    // Drops every registration; used when a host shuts down and by tests.
    static void Clear();

    // The registered object of the path, or null when nothing is registered there or the factory
    // answered none (a factory that throws is logged and answers null).
    static std::shared_ptr<Resource> Find(const std::string& path);

private:
    static std::map<std::string, Factory>& Entries();
};

} // namespace Harrowby
