// The form assistant's dialog as data: its controls, their numbers and places, and the tips of
// its buttons.
#pragma once

#include "common/dialog_template.h"

namespace companions {

inline constexpr int kOkButton = 1;
inline constexpr int kCloseButton = 2;
inline constexpr int kHelpButton = 9;
inline constexpr int kResetButton = 1000;
inline constexpr int kFormTabs = 1001;
inline constexpr int kTopBox = 1003;
inline constexpr int kFirstCaption = 1004;  // slot n's caption is kFirstCaption + n
inline constexpr int kFirstField = 1036;    // slot n's field is kFirstField + n
inline constexpr int kPrintButton = 1068;
inline constexpr int kStayOnTopBox = 1069;
inline constexpr int kInteractiveBox = 1070;

inline constexpr int kSlotCount = 32;
inline constexpr int kSlotsPerColumn = 16;

// The place of slot n's field when the form uses one wide column: the left column's field
// reaching to the right edge of the right column's fields.
DialogRect WideFieldPlace(int slot);
DialogRect FieldPlace(int slot);

const DialogTemplate& FormDialogTemplate();

struct ButtonTip {
    int controlId;
    const char* normal;
    const char* dataAcquisition;
};

// The tips of the buttons in the order the dialog adds them.
extern const ButtonTip kButtonTips[7];

}  // namespace companions
