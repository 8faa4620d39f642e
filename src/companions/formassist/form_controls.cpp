/*
 * Describes the form dialog as a table of controls, built once and shared. Captions and fields
 * fill 32 slots in two columns, 0 to 15 on the left and 16 to 31 on the right, and their places
 * are computed from the slot number. The same place functions serve the table and the dialog when
 * it lays out a form again, so both agree on the rows.
 */
#include "formassist/form_controls.h"

#include <string>

namespace companions {

namespace {

// These places and sizes are in dialog units, not pixels.
constexpr int kLeftCaptionX = 13;
constexpr int kLeftFieldX = 89;
constexpr int kRightCaptionX = 167;
constexpr int kRightFieldX = 243;
constexpr int kFirstRowY = 63;
// With fields 14 high, a step of 18 leaves 4 units between rows.
constexpr int kRowStep = 18;
constexpr int kCaptionWidth = 69;
constexpr int kCaptionHeight = 12;
constexpr int kFieldWidth = 68;
constexpr int kFieldHeight = 14;

// Slot 17 is row 1 of the right column, at 63 + 18 = 81. The last row starts at 333 and ends at
// 347, inside the tab control, which reaches to 366.
int RowY(int slot) {
    return kFirstRowY + kRowStep * (slot % kSlotsPerColumn);
}

bool InRightColumn(int slot) {
    return slot >= kSlotsPerColumn;
}

DialogTemplate MakeFormDialogTemplate() {
    DialogTemplate dialog{"Dorvane", "Arial", 9, 327, 387, {}};
    auto& controls = dialog.controls;
    controls.push_back({kTopBox, ControlKind::kTopBox, "", {7, 7, 313, 29}});
    // The tab control comes before the slots, so that the captions and fields lie above it.
    controls.push_back({kFormTabs, ControlKind::kTabControl, "", {7, 37, 313, 329}});
    // Each caption directly precedes its field. Only slot 0 starts visible; the dialog shows the
    // others as a form needs them.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The caption is centred on its field's row.
        const DialogRect caption{InRightColumn(slot) ? kRightCaptionX : kLeftCaptionX, RowY(slot) + 1, kCaptionWidth,
                                 kCaptionHeight};
        controls.push_back({kFirstCaption + slot, ControlKind::kSunkenLabel, "Caption" + std::to_string(slot + 1),
                            caption, slot == 0});
        controls.push_back({kFirstField + slot, ControlKind::kEdit, "", FieldPlace(slot), slot == 0});
    }
    // OK starts disabled, and the dialog enables it once the shown fields allow it.
    controls.push_back({kOkButton, ControlKind::kDefaultPushButton, "OK", {8, 366, 40, 14}, true, false});
    controls.push_back({kPrintButton, ControlKind::kPushButton, "Prin&t", {49, 366, 40, 14}});
    controls.push_back({kResetButton, ControlKind::kPushButton, "&Reset", {90, 366, 40, 14}});
    controls.push_back({kCloseButton, ControlKind::kPushButton, "&Close", {131, 366, 40, 14}});
    controls.push_back({kInteractiveBox, ControlKind::kCheckBoxTextLeft, "&Interactive", {172, 366, 53, 14}});
    controls.push_back({kStayOnTopBox, ControlKind::kCheckBox, "Stay &on top", {225, 366, 53, 14}});
    // Help starts hidden and appears only when the definition names a help document.
    controls.push_back({kHelpButton, ControlKind::kPushButton, "&Help (F1)", {280, 366, 40, 14}, false});
    return dialog;
}

}  // namespace

DialogRect FieldPlace(int slot) {
    return {InRightColumn(slot) ? kRightFieldX : kLeftFieldX, RowY(slot), kFieldWidth, kFieldHeight};
}

// In the left column the width becomes 243 + 68 - 89 = 222; a slot in the right column keeps its
// 68.
DialogRect WideFieldPlace(int slot) {
    DialogRect place = FieldPlace(slot);
    place.width = kRightFieldX + kFieldWidth - place.x;
    return place;
}

// The table is built on the first call and lives until the program ends, so the reference may be
// kept.
const DialogTemplate& FormDialogTemplate() {
    static const DialogTemplate dialog = MakeFormDialogTemplate();
    return dialog;
}

// The dialog looks up each number here without testing for null, so each must also stand in the
// template.
const ButtonTip kButtonTips[7] = {
    {kOkButton, "Compute output values", "Press OK to return input values"},
    {kCloseButton, "Close", "Do not return input values"},
    {kPrintButton, "Print form fields", "Print form fields"},
    {kResetButton, "Reset all input fields to default values", "Reset all input fields to default values"},
    {kInteractiveBox,
     "When checked, enable Q9 (or ZAV) program to interact with user. Otherwise, program is run invisibly.",
     "When checked, enable Q9 (or ZAV) program to interact with user. Otherwise, program is run invisibly."},
    {kStayOnTopBox, "Keep form in front of other windows", "Keep form in front of other windows"},
    {kHelpButton, "Show help information", "Show help information"},
};

}  // namespace companions
