#include "platform/media/PictureFit.h"

#include <algorithm>

namespace platform {

QRect fitPicture(QSize natural, const DisplayArea& area) {
  if (natural.isEmpty() || area.rect.isEmpty()) return QRect(area.rect.topLeft(), natural);
  const QSize available = area.rect.size();
  const bool fits = natural.width() <= available.width() && natural.height() <= available.height();
  // One side fills the area exactly, the other is rounded, never past the area.
  const QSize shown = fits && !area.enlarge ? natural : natural.scaled(available, Qt::KeepAspectRatio);
  const QSize size(std::max(1, shown.width()), std::max(1, shown.height()));
  const QPoint offset((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
  return QRect(area.rect.topLeft() + offset, size);
}

}  // namespace platform
