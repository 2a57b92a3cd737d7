#pragma once

class QLineEdit;

namespace kit::ui {

// Runs the decimal-comma correction after every key released in the box: a point typed at the
// end becomes the comma, a second separator is dropped; after a change the caret goes to the end
// and the box takes the focus.
void installCorreggiVirgola(QLineEdit* box);

} // namespace kit::ui
