#pragma once
// The engine's plain item: an IItem read straight from an ItemModel record (held, not copied).
#include <memory>
#include <string>

#include "engine/data/DataObject.hpp"
#include "engine/data/IItem.hpp"
#include "engine/data/ItemModel.hpp"

namespace Harrowby {

class Item : public Networking::DataObject<ItemModel>, public IItem {
public:
    explicit Item(std::shared_ptr<ItemModel> model, bool dontWarnAboutMissingData = false);

    // The model's fields of the same names; 0 or false without a model.
    int Id() const override;
    double Amount() const override;
    bool IsTimeValid() const override;
    double ValiditySeconds() const override;

    // The engine item has no picture: logs the error "Not implemented Graphic" and answers the
    // empty name.
    std::string GetGraphicGraphic() const;
};

} // namespace Harrowby
