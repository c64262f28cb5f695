#pragma once
// The base of both kinds of craft over their model record: the progress of the ingredients and the
// trophy check, which do not depend on the model.
#include <map>
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"

namespace QuorlinLogic {

namespace CraftChecks {
// Sum over the ingredients of min(owned, amount x craftsAtOnce) over the sum of the required
// amounts; 0 when nothing is required. Owned is counted where the item lives (trophies, the pocket,
// the server inventory or the local inventory); an id without a template counts as none owned.
float Progress(const std::map<int, double>& slots, unsigned craftsAtOnce);
// An ingredient's id is in the player's trophy inventory.
bool IsUsingTrophies(const std::map<int, double>& slots);
// Crafts::AmountToCraft of the facade (1 before it is set).
unsigned AmountToCraft();
} // namespace CraftChecks

template <class T> class AbstractCraft : public Harrowby::Networking::DataObject<T> {
public:
    AbstractCraft(std::shared_ptr<T> model, bool dontWarnAboutMissingData)
        : Harrowby::Networking::DataObject<T>(std::move(model), dontWarnAboutMissingData)
    { }

    virtual float Progress() const { return CraftChecks::Progress(GetSlots(), CraftChecks::AmountToCraft()); }
    // The ingredients: template id to the amount one craft consumes.
    virtual const std::map<int, double>& GetSlots() const = 0;
    virtual bool IsUsingTrophies() const { return CraftChecks::IsUsingTrophies(GetSlots()); }
};

} // namespace QuorlinLogic
