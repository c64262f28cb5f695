#pragma once
// The base of everything the resource loader hands out: a packaged object known by its resource
// path. Concrete kinds (texts, scene-object templates, and whatever the client registers, such as
// pictures) derive from it; the loader compares the exact kind of a loaded object with the asked one.
#include <string>
#include <utility>

namespace Harrowby {

class Resource {
public:
    explicit Resource(std::string name)
        : _name(std::move(name))
    { }
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // The resource path the object was loaded from (or registered under).
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

} // namespace Harrowby
