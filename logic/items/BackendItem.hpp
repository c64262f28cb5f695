#pragma once
// A template id and amount sent by the backend or the game data, as a data object.
#include <memory>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/items/ItemAmountModel.hpp"

namespace QuorlinLogic {

class Item;

class BackendItem : public Harrowby::Networking::DataObject<ItemAmountModel> {
public:
    explicit BackendItem(std::shared_ptr<ItemAmountModel> model);

    int TemplateId() const;
    double Amount() const;
    // Item::Create(Amount, TemplateId): none for an unknown template.
    std::shared_ptr<Item> GetItem() const;
    // One BackendItem per record, each over its own copy.
    static std::vector<std::shared_ptr<BackendItem>> GetList(const std::vector<ItemAmountModel>& records);
};

} // namespace QuorlinLogic
