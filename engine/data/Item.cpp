/*
 * Each getter reads the held record at the moment of the call, so a change to the record shows in
 * the item at once, and each tests for a missing record before reading it.
 */
#include "engine/data/Item.hpp"

#include <utility>

#include "engine/core/Log.hpp"

namespace Harrowby {

Item::Item(std::shared_ptr<ItemModel> model, bool dontWarnAboutMissingData)
    : DataObject(std::move(model), dontWarnAboutMissingData)
{ }

int Item::Id() const
{
    return Data() ? Data()->Id : 0;
}

double Item::Amount() const
{
    return Data() ? Data()->Amount : 0;
}

bool Item::IsTimeValid() const
{
    return Data() && Data()->IsTimeValid;
}

double Item::ValiditySeconds() const
{
    return Data() ? Data()->ValiditySeconds : 0;
}

std::string Item::GetGraphicGraphic() const
{
    Log::Error("Not implemented Graphic");
    return {};
}

} // namespace Harrowby
