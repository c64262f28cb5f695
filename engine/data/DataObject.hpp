#pragma once
// The base of objects that wrap one model record. The object holds the very record it was given
// (shared, never copied); a refresh replaces that reference wholesale and lets the subclass drop or
// rebuild what it derived from the old record.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameMaster.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"

namespace Harrowby::Networking {

template <class T> class DataObject {
public:
    // Builds a data object of type TObject from one model.
    template <class TObject>
    using DataObjectCreator = std::function<std::shared_ptr<TObject>(const std::shared_ptr<T>&)>;

    // A missing model is accepted (the object then holds none); unless told not to, that is logged.
    explicit DataObject(std::shared_ptr<T> model, bool dontWarnAboutMissingData = false)
        : _data(std::move(model))
    {
        if (!_data && !dontWarnAboutMissingData)
            Log::Error("Can't create data object with null model");
    }
    virtual ~DataObject() = default;

    const std::shared_ptr<T>& Data() const { return _data; }
    void SetData(std::shared_ptr<T> data) { _data = std::move(data); }

    // Takes the new model (none included), then runs OnDataRefreshed.
    void Refresh(std::shared_ptr<T> newData)
    {
        _data = std::move(newData);
        OnDataRefreshed();
    }

    // A deep copy of the model through the engine's serializer; none when there is no model, no
    // serializer, or the copy cannot be read back.
    std::shared_ptr<T> CopyData() const { return CopyDataInternal(_data); }

    static std::shared_ptr<T> CopyDataInternal(const std::shared_ptr<T>& data)
    {
        if (!data)
            return nullptr;
        IJsonSerializer* serializer = GameMaster::Serializer();
        if (!serializer)
            return nullptr;
        auto copy = std::make_shared<std::remove_const_t<T>>();
        if (!serializer->TryDeserialize(serializer->Serialize(*data, false), *copy)) {
            Log::Error("Cannot copy a data object's model");
            return nullptr;
        }
        return copy;
    }

    // creator(model) for each model, in order; no list gives an empty list.
    template <class TObject>
    static std::vector<std::shared_ptr<TObject>> GetList(
        const std::vector<std::shared_ptr<T>>* data, const std::type_identity_t<DataObjectCreator<TObject>>& creator)
    {
        std::vector<std::shared_ptr<TObject>> list;
        if (!data)
            return list;
        if (!creator) {
            Log::Error("Cannot build data objects without a creator");
            return list;
        }
        list.reserve(data->size());
        for (const auto& model : *data)
            list.push_back(creator(model));
        return list;
    }

    template <class TObject>
    static std::vector<std::shared_ptr<TObject>> GetList(
        const std::vector<std::shared_ptr<T>>& data, const std::type_identity_t<DataObjectCreator<TObject>>& creator)
    {
        return GetList<TObject>(&data, creator);
    }

    // Models held by value cannot be shared; each object gets its own copy of its model.
    template <class TObject>
    static std::vector<std::shared_ptr<TObject>> GetList(
        const std::vector<T>& data, const std::type_identity_t<DataObjectCreator<TObject>>& creator)
    {
        std::vector<std::shared_ptr<T>> shared;
        shared.reserve(data.size());
        for (const auto& model : data)
            shared.push_back(std::make_shared<T>(model));
        return GetList<TObject>(&shared, creator);
    }

protected:
    virtual void OnDataRefreshed() { }

private:
    std::shared_ptr<T> _data;
};

} // namespace Harrowby::Networking
