// The large dot-matrix font of the message window.
#pragma once

#include <array>
#include <string>

namespace tarnell {

// Glyph rows of the large font sheet, in cell order (full-width forms).
extern std::array<std::string, 5> FontRows;
void FillFontRows();

}  // namespace tarnell
