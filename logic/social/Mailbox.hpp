#pragma once
// The mailbox (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class Mailbox { };

} // namespace QuorlinLogic
