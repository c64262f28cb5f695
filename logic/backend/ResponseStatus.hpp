#pragma once

namespace QuorlinLogic {

// Any integer is accepted on the wire; callers compare with Ok.
enum class ResponseStatus : int { Ok = 200, Unauthorized = 403, Error = 500 };

} // namespace QuorlinLogic
