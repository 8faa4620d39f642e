#include "common/dialog_template.h"

namespace companions {

namespace {

// a * b / c rounded half away from zero.
int ScaleRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(int alphabetWidth, int fontHeight) {
    return {(alphabetWidth / 26 + 1) / 2, fontHeight};
}

int HorizontalPixels(int dialogUnits, DialogBaseUnits units) {
    return ScaleRounded(dialogUnits, units.x, 4);
}

int VerticalPixels(int dialogUnits, DialogBaseUnits units) {
    return ScaleRounded(dialogUnits, units.y, 8);
}

DialogRect ToPixels(const DialogRect& place, DialogBaseUnits units) {
    // Both edges are converted, as the corners of a rectangle are, so that neighbours that
    // touch in dialog units touch in pixels.
    const int left = HorizontalPixels(place.x, units);
    const int top = VerticalPixels(place.y, units);
    return {left, top, HorizontalPixels(place.x + place.width, units) - left,
            VerticalPixels(place.y + place.height, units) - top};
}

}  // namespace companions
