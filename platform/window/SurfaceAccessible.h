#pragma once

#include <QAccessibleWidget>
#include <map>
#include <vector>

#include "platform/window/SurfaceWidget.h"

namespace platform {

// A skinned window's surface (or a panel's) as a screen reader sees it: the window a frame
// named by its title, holding the graphic controls drawn on it that are showing now (hidden
// ones are not in the tree), then its native children (the page, the panels).
class SurfaceAccessible : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(SurfaceWidget& surface);

  // Lets Qt make one for every surface; installing again changes nothing.
  static void installFactory();

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;
  // The window holds the native focus while one of its drawn controls has it; then the
  // control alone is focused, as a reader expects one focused object at a time.
  QAccessible::State state() const override;

  // The reader's interface of one graphic control of this surface.
  QAccessibleInterface* interfaceFor(skin::Control& control) const;

 private:
  std::vector<QAccessibleInterface*> graphicChildren() const;
  // The graphic children, then the native ones that are not hidden.
  std::vector<QAccessibleInterface*> children() const;

  SurfaceWidget& surface_;
  mutable std::map<const skin::Control*, QAccessible::Id> ids_;  // registered with Qt, which owns them
};

// Tells a screen reader that the focus moved to a control, or that a control's text changed.
void announceFocus(SurfaceWidget& window, skin::Control& control);
void announceCaption(SurfaceWidget& window, skin::Control& control);
// Tells a screen reader that the panel a strip folds was folded out or in.
void announceExpansion(SurfaceWidget& window, skin::Control& strip);

}  // namespace platform
