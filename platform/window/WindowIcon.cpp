#include "platform/window/WindowIcon.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable windowIconResources();
}

namespace platform {

namespace {

// The icon's PNG files are read by Qt's own PNG reader alone: told only the format, a reader
// still asks every image plugin whether it knows the bytes, and so loads them all at start.
QImage iconImage(const skin::ResourceTable::Bytes& bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

void useApplicationIcon() {
  const skin::ResourceTable icons = skin::windowIconResources();
  QIcon icon;
  for (const char* name : {"ulix-16.png", "ulix-24.png", "ulix-32.png", "ulix-48.png", "ulix-64.png", "ulix-128.png"}) {
    const skin::ResourceTable::Bytes* bytes = icons.find(name);
    const QImage image = bytes ? iconImage(*bytes) : QImage();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace platform
