#pragma once
// A packaged text resource (JSON data, translation files), read from the platform's resource root.
#include <string>
#include <utility>

#include "engine/resources/Resource.hpp"

namespace Harrowby {

class TextAsset final : public Resource {
public:
    TextAsset(std::string name, std::string text)
        : Resource(std::move(name))
        , _text(std::move(text))
    { }

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

} // namespace Harrowby
