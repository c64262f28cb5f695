#pragma once
// One entry of the popup stack: the popup, the sorting depth it was given, the parameter it was
// shown with, and its key.
#include "engine/popups/IPopup.hpp"
#include "engine/popups/PopupParameter.hpp"

namespace Harrowby {

template <class T> struct PopupData {
    IPopup* Popup = nullptr;
    int Depth = 0;
    PopupParameter Data;
    T PopupType{};
};

} // namespace Harrowby
