/*
 * Wraps the collectable records, decides by chance whether one may appear and which, and reports a
 * pickup to the server. IsAbleToShow makes the first draw, at most once per age change, and
 * DrawElement independently picks the element. Both take their numbers from Next, so one replaced
 * source controls both.
 */
#include "logic/events/EventCollecting.hpp"

#include <algorithm>
#include <random>
#include <utility>

#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/NewEvents.hpp"

namespace QuorlinLogic {

EventCollectingCollectedElement::EventCollectingCollectedElement(
    std::shared_ptr<EventCollectingCollectedElementModel> model)
    : DataObject(std::move(model))
{ }

std::vector<std::shared_ptr<EventCollectingCollectedElement>> EventCollectingCollectedElement::GetList(
    const std::vector<std::shared_ptr<EventCollectingCollectedElementModel>>& models)
{
    std::vector<std::shared_ptr<EventCollectingCollectedElement>> elements;
    elements.reserve(models.size());
    // A null model still gets an element, which answers 0 for its numbers, so positions match the
    // input list.
    for (const auto& model : models)
        elements.push_back(std::make_shared<EventCollectingCollectedElement>(model));
    return elements;
}

int EventCollectingCollectedElement::EventId() const
{
    return Data() ? Data()->EventId : 0;
}

int EventCollectingCollectedElement::Chance() const
{
    return Data() ? Data()->Chance : 0;
}

int EventCollectingCollectedElement::ItemId() const
{
    return Data() ? Data()->ItemId : 0;
}

std::string EventCollectingCollectedElement::Name() const
{
    const std::string tag = Data() ? Data()->NameTag : std::string();
    ILanguage* language = GameManager::Language();
    return language ? language->Get(tag) : tag;
}

std::shared_ptr<Event> EventCollectingCollectedElement::Event() const
{
    return GameManager::Backend().NewEvents().GetEventById(EventId(), true);
}

void EventCollectingCollectedElement::ReportClick(std::function<void(bool)> result) const
{
    if (!Event() || !GameManager::Backend().IsLoggedIn()) {
        if (result)
            result(false);
        return;
    }
    // The callback owns its copy of result and does not capture the element, which may therefore
    // be gone when the answer arrives. A null response counts as failure.
    EventRequests::ReportEventItemCollection(
        EventId(), [result = std::move(result)](const RequestResponse* response, bool) {
            if (result)
                result(response && response->IsOk());
        });
}

EventCollectingConfig::EventCollectingConfig(
    std::shared_ptr<EventCollectingConfigModel> model, LootRandom::Source random)
    : DataObject(std::move(model))
    , _random(std::move(random))
{
    if (!_random) {
        // The engine sits behind a shared pointer because std::function copies its target; copies
        // of the source then advance one sequence instead of repeating it.
        auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
        _random = [engine](std::int64_t low, std::int64_t high) {
            return std::uniform_int_distribution<std::int64_t>(low, high)(*engine);
        };
    }
}

std::int64_t EventCollectingConfig::Next(std::int64_t minInclusive, std::int64_t maxInclusive)
{
    // The clamp keeps a supplied source that answers outside the range from breaking the percent
    // draws.
    return std::clamp(_random(minInclusive, maxInclusive), minInclusive, maxInclusive);
}

const std::vector<std::shared_ptr<EventCollectingCollectedElement>>& EventCollectingConfig::Elements()
{
    if (!_elements)
        _elements = Data() ? EventCollectingCollectedElement::GetList(Data()->Elements)
                           : std::vector<std::shared_ptr<EventCollectingCollectedElement>>();
    return *_elements;
}

bool EventCollectingConfig::IsAbleToShow(int age)
{
    Settings& settings = GameManager::Settings();
    if (age == settings.LastEventCollectionDraw())
        return false;
    // The age is stored before the draw, so a failed draw also uses up that age.
    settings.SetLastEventCollectionDraw(age);
    const int chance = Data() ? Data()->ChanceForCollectableElement : 0;
    // The draw covers 100 values: a chance of 30 succeeds on 0 to 29, 0 never succeeds and 100
    // always does.
    return Next(0, 99) < chance;
}

std::shared_ptr<EventCollectingCollectedElement> EventCollectingConfig::DrawElement()
{
    const auto& elements = Elements();
    if (elements.empty())
        return nullptr;
    const std::int64_t draw = Next(0, 99);
    std::int64_t sum = 0;
    for (const auto& element : elements) {
        // With chances 30 and 50 the sums are 30 and 80, so a draw of 40 picks the second element.
        // A draw of 95 is above both and falls through to the last one.
        sum += element->Chance();
        if (sum >= draw)
            return element;
    }
    return elements.back();
}

CollectingConfig::CollectingConfig(std::shared_ptr<EventCollectingConfig> element)
    : _element(std::move(element))
{ }

std::shared_ptr<EventCollectingCollectedElement> CollectingConfig::DrawElement()
{
    return _element ? _element->DrawElement() : nullptr;
}

} // namespace QuorlinLogic
