#pragma once

#include <QString>

class QWidget;

namespace platform {

// Says a short text to a screen reader at once, wherever the focus is: the state a
// demonstration reached, the count of a search. Readers speak a notification when it is
// shown, so each window holds one notification, not in its tree, whose text is replaced and
// which is shown anew for every announcement. Nothing happens while no reader listens.
void announce(QWidget& window, const QString& text);

}  // namespace platform
