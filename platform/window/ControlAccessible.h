#pragma once

#include <QAccessibleInterface>

#include "platform/window/SurfaceWidget.h"

namespace platform {

// A graphic control of a skinned window as a screen reader sees it: a clickable control is
// a push button named by its hint, focusable, focused while the keyboard is on it, pressed
// while the pointer holds it, and pressed by the reader's action as by a click; the status
// line is a status bar and any other label static text, named by its caption, whose text a
// reader can also read by characters and words.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface {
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

  // A label's text; it has no cursor and no selection.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override;

  const skin::Control& control() const { return control_; }

 private:
  bool clickable() const;
  // The panel this strip folds out and in, when it is one.
  const skin::Control* foldedPanel() const;

  SurfaceWidget& surface_;
  skin::Control& control_;
};

// A clickable label that goes on from the one before it in the layout, with the same click:
// a reader sees the two as one object, named by both captions.
bool continuesPreviousLabel(const skin::Control& control);

}  // namespace platform
