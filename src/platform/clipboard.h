// The desktop's clipboard as text: the X11 CLIPBOARD selection (a Wayland desktop offers it
// through its X11 bridge). The X library is loaded on first use, so zav starts and runs where it
// is missing. Without a display (DISPLAY unset, no X server there, no X library) setting fails
// and reading answers "" at once; every wait on another program is bounded, so neither call
// hangs. A text is its bytes up to the first NUL, as they are (UTF-8 on a usual desktop).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Puts the text on the clipboard; false when the clipboard could not be taken. The text stays
// there after zav ends: a small process of its own keeps it and answers other programs until
// another one takes the clipboard or the display ends. That process holds none of zav's files
// or standard streams.
bool SetClipboardText(std::string_view text);

// The clipboard's text; "" when it holds none, or its owner does not answer in time.
std::string ClipboardText();

}  // namespace platform
