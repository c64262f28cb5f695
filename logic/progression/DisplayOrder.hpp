#pragma once
// The display order the progression lists share (daily tasks, quests, achievements): negative, 0 or
// positive as for a comparison of `item` with `other`.
namespace QuorlinLogic::DisplayOrder {

// The lower first.
template <class T> int Ascending(T mine, T theirs)
{
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

// The higher first; values that differ without being ordered (a progress that is not a number)
// put `mine` last.
template <class T> int Descending(T mine, T theirs)
{
    return mine != theirs ? (mine > theirs ? -1 : 1) : 0;
}

// The same item is equal and a missing one sorts first (the item answers 1); then the claimable
// before the rest; then `rest(*other)` decides.
template <class Item, class Rest> int ClaimableFirst(const Item& item, const Item* other, Rest rest)
{
    if (other == &item)
        return 0;
    if (!other)
        return 1;
    const bool mine = item.IsAbleToBeClaimed();
    const bool theirs = other->IsAbleToBeClaimed();
    if (mine != theirs)
        return mine ? -1 : 1;
    return rest(*other);
}

} // namespace QuorlinLogic::DisplayOrder
