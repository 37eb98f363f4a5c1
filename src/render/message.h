// The message window: the large dot-matrix font and the typewriter that
// types eleven lines into Picture4.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnell {

// Glyph rows of the large font sheet, in cell order (full-width forms).
extern std::array<std::string, 5> FontRows;
void FillFontRows();

// Lines 0 to 10 of a message screen. "$", "&" and "/" inside a line switch
// to green, red and orange and take no cell.
using MessageLines = std::array<std::string, 11>;

// The press-a-button prompt that DrawMessage puts into line 10.
extern const char* const kMessagePrompt;

// Types the lines into Picture4, one character a cell with a tick and a pause
// of delayMs each. Any non-zero addPrompt first replaces line 10 with the
// prompt. SPACE, ENTER, M or joystick button 1 set delayMs to 0 (the rest
// shows at once); ESC quits. Returns with every line on the screen.
void DrawMessage(MessageLines& lines, int16_t addPrompt, int32_t& delayMs);

}  // namespace tarnell
