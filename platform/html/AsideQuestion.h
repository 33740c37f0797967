#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace platform {

// A question of the shell's about what a page asks for, shown beside the page's window
// without blocking any: the safe answer is the default, which Enter and Escape give, and
// Ctrl+Q ends the program in it as in the main window. `answered` hears whether the other
// answer was chosen; the box frees itself once answered, or when it is closed.
QMessageBox* askAside(QWidget& owner, const QString& caption, const QString& text, const QString& safeAnswer,
                      const QString& otherAnswer, std::function<void(bool otherChosen)> answered);

}  // namespace platform
