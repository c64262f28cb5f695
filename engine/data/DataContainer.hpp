#pragma once
// Like DataObject, but starts empty and gives its model's JSON as its text form.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameMaster.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"

namespace Harrowby::Networking {

template <class T> class DataContainer {
public:
    DataContainer() = default;
    virtual ~DataContainer() = default;

    const std::shared_ptr<T>& Data() const { return _data; }
    void SetData(std::shared_ptr<T> data) { _data = std::move(data); }

    // Takes the new model (none included), then runs OnDataRefreshed.
    void Refresh(std::shared_ptr<T> newData)
    {
        _data = std::move(newData);
        OnDataRefreshed();
    }

    // "null data" while empty, otherwise the model's JSON (not indented). Without a serializer, or
    // when it gives no text, an error is logged and the text is empty.
    virtual std::string ToString() const
    {
        if (!_data)
            return "null data";
        IJsonSerializer* serializer = GameMaster::Serializer();
        if (!serializer) {
            Log::Error("Cannot write a data container without a serializer");
            return {};
        }
        std::string text = serializer->Serialize(*_data, false);
        if (text.empty())
            Log::Error("The serializer gave no text for a data container");
        return text;
    }

protected:
    virtual void OnDataRefreshed() { }

private:
    std::shared_ptr<T> _data;
};

} // namespace Harrowby::Networking
