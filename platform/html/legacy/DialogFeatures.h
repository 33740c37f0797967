#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace platform {

// The features a page gives showModalDialog, as the old browser read them:
// "dialogWidth:300px; dialogHeight:12em; dialogLeft:40; dialogTop:40; center:yes".
// Lengths are in pixels, em (16 pixels) or points; what is not understood is left at its
// default (400 × 300, centred on the window of the page). A place given wins over centring.
struct DialogFeatures {
  QSize size{400, 300};
  std::optional<QPoint> place;  // on the screen; centred on the opener's window without one

  static DialogFeatures parse(const QString& features);
};

}  // namespace platform
