#pragma once

class QWidget;

// Gives every button, check box, radio button, tool bar button and tab of a
// window an Alt+letter mnemonic. Commands seen together get different
// letters: the tool bar, the tabs and the buttons outside the tab pages
// share one set; the buttons of each tab page choose among the letters left.
// A word's first letter is preferred; a caption that already carries a
// mnemonic keeps it.
namespace Mnemonics {

void assign(QWidget *window);

// Assigns them in every window of the running application each time it is shown,
// so that commands built late get theirs too. Once is enough.
void install();

} // namespace Mnemonics
