#pragma once
// The collections of game models in the save record. Each is optional (none apart from empty) and
// holds shared pointers, because the managers keep the very model objects of the loaded save.
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace QuorlinLogic {

template <class T> using ModelList = std::optional<std::vector<std::shared_ptr<T>>>;

template <class Key, class T> using ModelMap = std::optional<std::map<Key, std::shared_ptr<T>>>;

} // namespace QuorlinLogic
