#pragma once
// Friends and blessings (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class Friends { };

} // namespace QuorlinLogic
