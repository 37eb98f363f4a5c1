// The program's own message, question and input box.
#pragma once

#include <functional>
#include <string>

namespace tarnell {

// kind "" or "Y": one button; "YN": yes and cancel; "INPUT": a text box
// starting with `code`. Answers "1" for yes, the typed text for input, "" for cancel.
std::string ShowDialog(const std::string& text, const std::string& caption, const std::string& kind,
                       const std::string& code);

// Lets a test answer in the player's place.
using DialogAnswerer = std::function<std::string(const std::string& text, const std::string& caption,
                                                 const std::string& kind, const std::string& code)>;
void SetDialogAnswerer(DialogAnswerer answerer);

}  // namespace tarnell
