// The form assistant's scroll mode ("-s"): both scroll bars run from 0 to 99, the stored
// positions from 0 to 100, and the contents move by the position's change in hundredths of the
// client area.
#pragma once

namespace companions {

inline constexpr int kScrollBarMaximum = 99;
inline constexpr int kScrollPositionMaximum = 100;
inline constexpr int kScrollWindowWidth = 600;
inline constexpr int kScrollWindowHeight = 400;

enum class ScrollEvent { kLineBack, kLineForward, kPageBack, kPageForward, kThumbReleased, kOther };

// The stored position after the event; `thumb` is the thumb's position for kThumbReleased.
int NextScrollPosition(int position, ScrollEvent event, int thumb);
// How many pixels the contents move for a change of position.
int ScrollPixels(int oldPosition, int newPosition, int clientExtent);

}  // namespace companions
