/*
 * Reads one income multiplier through its saved record and judges it against the logic clock. The
 * time questions all go back to the record's claim time plus its duration, so lengthening it in
 * AddSeconds moves the end for all of them and, as the record is shared, for the save as well.
 */
#include "logic/economy/IncomeModyfier.hpp"

#include <cmath>
#include <utility>

#include "logic/core/LogicLog.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

IncomeModyfier::IncomeModyfier(std::shared_ptr<IncomeModyfierModel> model, bool dontWarnAboutMissingData)
    : DataObject(std::move(model), dontWarnAboutMissingData)
{ }

CurrencyType IncomeModyfier::CurrencyType() const
{
    // The enum is written with its namespace because inside the class the plain name means this
    // method.
    return Data() ? Data()->CurrType : QuorlinLogic::CurrencyType::Unknown;
}

float IncomeModyfier::Multiplier() const
{
    return Data() ? Data()->Mul : 0.0f;
}

double IncomeModyfier::Duration() const
{
    return Data() ? Data()->D : 0.0;
}

double IncomeModyfier::ClaimTimestamp() const
{
    return Data() ? Data()->ClaimTs : 0.0;
}

int IncomeModyfier::ItemId() const
{
    return Data() ? Data()->Id : 0;
}

int IncomeModyfier::SecondsLeft() const
{
    const double left = EndTimestamp() - Timer::Timestamp();
    // With 0.5 s left this answers 0 although the multiplier still counts.
    return left > 0 ? SafeMath::SaturatingCast<int>(left) : 0;
}

bool IncomeModyfier::IsEnded() const
{
    // A record whose times are not numbers never ends by comparison; count it as ended so that it
    // cannot raise incomes forever.
    const double left = EndTimestamp() - Timer::Timestamp();
    return std::isnan(left) || left < 0;
}

bool IncomeModyfier::WasActive(double timestamp) const
{
    return timestamp >= ClaimTimestamp() && timestamp <= EndTimestamp();
}

bool IncomeModyfier::IsSame(const IncomeModyfierModel& other) const
{
    // The tolerance absorbs float rounding: 0.5 and 0.505 count as the same boost, 0.5 and 0.52 do
    // not.
    return !IsEnded() && ItemId() == other.Id && std::abs(Multiplier() - other.Mul) <= 0.01f;
}

void IncomeModyfier::AddSeconds(double seconds)
{
    // The negated comparison catches NaN as well.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        LogicLog::Error("Can't add negative seconds to modifier duration");
        return;
    }
    if (Data())
        Data()->D += seconds;
}

} // namespace QuorlinLogic
