#pragma once

#include <QAccessibleInterface>

#include "platform/window/SurfaceWidget.h"

namespace platform {

// A graphic control of a skinned window as a screen reader sees it: a clickable control is
// a push button named by its hint, focusable, focused while the keyboard is on it, pressed
// while the pointer holds it, and pressed by the reader's action as by a click; the status
// line is a status bar and any other label static text, named by its caption.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ControlAccessible(SurfaceWidget& surface, skin::Control& control);

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const skin::Control& control() const { return control_; }

 private:
  bool clickable() const;

  SurfaceWidget& surface_;
  skin::Control& control_;
};

}  // namespace platform
