#include "render/message.h"

namespace tarnell {

std::array<std::string, 5> FontRows;

void FillFontRows() {
  FontRows[0] = "　０１２３４５６７８９：＝＊＋ー（）ｕｄｎｒ．［］ｅ";
  FontRows[1] = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
  FontRows[2] = "アイウエオカキクケコサシスセソタチツテトナニヌネノ";
  FontRows[3] = "ハヒフヘホマミムメモヤユヨラリルレロワヲン゛゜！？＃";
  FontRows[4] = "ァィゥェォッャュョ";
}

}  // namespace tarnell
