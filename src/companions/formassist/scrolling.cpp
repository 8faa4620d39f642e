/*
 * Pure arithmetic for scrolling: one function turns an event into a bounded position, the other
 * turns a position change into pixels.
 */
#include "formassist/scrolling.h"

#include <algorithm>

namespace companions {

int NextScrollPosition(int position, ScrollEvent event, int thumb) {
    int next = position;
    switch (event) {
        case ScrollEvent::kLineBack: next = position - 1; break;
        case ScrollEvent::kLineForward: next = position + 1; break;
        case ScrollEvent::kPageBack: next = position - 10; break;
        case ScrollEvent::kPageForward: next = position + 10; break;
        case ScrollEvent::kThumbReleased: next = thumb; break;
        case ScrollEvent::kOther: break;
    }
    // Paging forward from 95 stops at 100; thumb positions are bounded too.
    return std::clamp(next, 0, kScrollPositionMaximum);
}

int ScrollPixels(int oldPosition, int newPosition, int clientExtent) {
    // Multiplying first keeps precision: 10 to 20 at extent 405 gives 40.
    return (newPosition - oldPosition) * clientExtent / 100;
}

}  // namespace companions
