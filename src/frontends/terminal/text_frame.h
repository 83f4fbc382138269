#pragma once

#include <string>

#include "console/screen.h"
#include "frontends/terminal/term_frame.h"

namespace trevant {

// The text-mode screen as terminal cells: code page 437 as Unicode, PC colours, the
// background as the monitor shows it (0-7), the cursor where a line is read.
TermFrame textFrame(const Screen& screen);

// A terminal of `rows` x `cols` too small for the screen: blank, with a centred request to
// enlarge it to `needRows` x `needCols` (broken over lines when even that does not fit).
TermFrame sizeNoticeFrame(int rows, int cols, int needRows, int needCols);

}  // namespace trevant
