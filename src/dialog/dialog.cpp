#include "dialog/dialog.h"

namespace tarnell {

namespace {
DialogAnswerer g_answerer;
}  // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { g_answerer = std::move(answerer); }

// Until the dialog window is in, every box answers as a player who presses
// ENTER at once: the starting text of an input box, "1" otherwise.
std::string ShowDialog(const std::string& text, const std::string& caption, const std::string& kind,
                       const std::string& code) {
  if (g_answerer) return g_answerer(text, caption, kind, code);
  return kind == "INPUT" ? code : "1";
}

}  // namespace tarnell
