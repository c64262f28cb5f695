#pragma once
// An inventory item as the engine inventory hands it out: the item's id, the amount it carries,
// whether owning it expires and how long one unit stays valid.
namespace Harrowby {

class IItem {
public:
    virtual ~IItem() = default;
    virtual int Id() const = 0;
    virtual double Amount() const = 0;
    // True when owning the item has an end time.
    virtual bool IsTimeValid() const = 0;
    // Seconds of validity that one unit adds.
    virtual double ValiditySeconds() const = 0;
};

} // namespace Harrowby
