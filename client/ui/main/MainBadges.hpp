#pragma once
// The badges of the main screen's buttons: what each answers and the events it follows.
//
//   EonBadgeBehaviour            check: the next age can be researched
//   ResearchesBadgeBehaviour     count: researches that can be started now (follows the Jules)
//   SkillsBadgeBehaviour         count: levels reached whose skill is not chosen yet
//   IncomeObjectsBadgeBehaviour  check: a Jules income object unlocked and not bought yet
//   MenuMoreBadgeBehaviour       check: mail waits or a party milestone; exclamation: the party runs
//   HeavenBadgeBehaviour         check: a party milestone; exclamation: the party runs (neither
//                                while Heaven is the scene on screen)
#include "client/ui/kit/Badges.hpp"

namespace Velmora {

class EonBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

class ResearchesBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

class SkillsBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

class IncomeObjectsBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

class MenuMoreBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

class HeavenBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

} // namespace Velmora
