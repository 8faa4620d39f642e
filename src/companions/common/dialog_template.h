// Dialogs described as data: each control with its kind, text and place in dialog units, the
// unit of the dialog's own font (a quarter of its average character width across, an eighth of
// its height down), so that a dialog keeps its proportions whatever font the machine has.
#pragma once

#include <string>
#include <vector>

namespace companions {

enum class ControlKind {
    kPushButton,
    kDefaultPushButton,
    kCheckBox,
    kCheckBoxTextLeft,
    kEdit,          // one line, border, scrolls sideways
    kTopBox,        // read-only, several lines, centred
    kSunkenLabel,   // left-aligned, vertically centred
    kLabel,
    kTabControl,
    kListBox,
    kIcon,
};

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DialogRect&) const = default;
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string text;
    DialogRect place;
    bool visible = true;
    bool enabled = true;
};

struct DialogTemplate {
    std::string caption;
    std::string fontFamily;
    int fontPoints;
    int width;
    int height;
    std::vector<ControlTemplate> controls;
};

// Pixels per 4 dialog units across and per 8 down.
struct DialogBaseUnits {
    int x;
    int y;
};

// From the pixel width of the 52 letters A-Z a-z and the font's height.
DialogBaseUnits BaseUnitsOf(int alphabetWidth, int fontHeight);
// Dialog units to pixels, rounded to the nearest pixel.
DialogRect ToPixels(const DialogRect& place, DialogBaseUnits units);
int HorizontalPixels(int dialogUnits, DialogBaseUnits units);
int VerticalPixels(int dialogUnits, DialogBaseUnits units);

}  // namespace companions
