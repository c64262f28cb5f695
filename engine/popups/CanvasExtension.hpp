#pragma once
// Sorting depth of a canvas.
#include "engine/popups/Canvas.hpp"

namespace Harrowby {

class CanvasExtension {
public:
    // Makes the canvas override its parents' sorting and take `depth` as its sorting order. A
    // missing canvas, or one that is disabled or on an inactive object, logs "Can't set depth the
    // popup is disabled" and changes nothing.
    static void SetDepth(Canvas* cnv, int depth);
};

} // namespace Harrowby
