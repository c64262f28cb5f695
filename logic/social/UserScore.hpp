#pragma once
// A ranking row over its record: the player level, VIP on the server clock and the rows' order.
#include <memory>
#include <string>

#include "engine/data/DataObject.hpp"
#include "logic/social/UserScoreModel.hpp"

namespace QuorlinLogic {

class UserScore : public Harrowby::Networking::DataObject<UserScoreModel> {
public:
    explicit UserScore(std::shared_ptr<UserScoreModel> model)
        : DataObject(std::move(model))
    { }

    const std::string& UserId() const { return Record().UserId; }
    const std::string& NickName() const { return Record().NickName; }
    int Avatar() const { return Record().Avatar; }
    int Frame() const { return Record().Frame; }
    double Experience() const { return Record().Experience; }
    int Rank() const { return Record().Rank; }
    double Score() const { return Record().Score; }
    double VipValidity() const { return Record().VipValidity; }
    double ExtraExperience() const { return Record().ExtraExperience; }

    // As SafeUser: the player level of Experience; VIP while VipValidity is after the server's now.
    int GetCurrentLevel() const;
    bool IsVip() const;
    int GetFrame() const { return IsVip() ? Frame() : 0; }

    // Negative when this row comes first: the larger Rank, Score, Experience, then UserId (ordinal,
    // the larger first). Rows whose ranks are all 0 so sort by score.
    int CompareTo(const UserScore& other) const;

private:
    const UserScoreModel& Record() const
    {
        static const UserScoreModel EMPTY;
        return Data() ? *Data() : EMPTY;
    }
};

} // namespace QuorlinLogic
