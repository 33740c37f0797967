#include "platform/window/WindowIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable windowIconResources();
}

namespace platform {

void useApplicationIcon() {
  const skin::ResourceTable icons = skin::windowIconResources();
  QIcon icon;
  for (const char* name : {"ulix-16.png", "ulix-24.png", "ulix-32.png", "ulix-48.png", "ulix-64.png", "ulix-128.png"}) {
    const skin::ResourceTable::Bytes* bytes = icons.find(name);
    QPixmap pixmap;
    if (bytes && pixmap.loadFromData(bytes->data(), static_cast<uint>(bytes->size()), "PNG")) icon.addPixmap(pixmap);
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace platform
