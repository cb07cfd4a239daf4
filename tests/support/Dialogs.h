#pragma once

#include "Platform/MessageBox.h"
#include "tests/support/Form.h"

#include <functional>
#include <string>
#include <vector>

/// The user who answers dialogs. A test says beforehand what is to happen in them; a dialog or question that it has
/// not announced fails the test and is cancelled, and so does an announcement that is left over at the end.
namespace Test {

/// Runs `script` in the next modal form or Qt dialog; several run in the order in which their dialogs appear, and a
/// script may announce further ones. The script must close its dialog.
void InNextDialog(std::function<void(Form& dialog)> script);
/// Chooses this file or folder in the next dialog, which must be a file dialog; an empty path cancels it.
void ChooseNextFile(const QString& path);
/// Answers the next message box that has more than one button. Those with only "OK" are confirmed unasked.
void AnswerNext(EModalResult answer);
/// Chooses this item ("Filter > Löschen") in the next pop-up menu. Without it a pop-up menu is closed at once.
void ChooseInNextPopup(const QString& path);

/// The texts of all message boxes of this test so far, those of shown exceptions included.
std::vector<std::string> Messages();
/// As `Messages`, and forgets them.
std::vector<std::string> TakeMessages();

// For the main function.
void WatchDialogs();
void FinishDialogs();

} // namespace Test
