#include "skin/Control.h"

#include "skin/Form.h"

namespace skin {

bool isWindowed(ControlKind kind) {
  return kind == ControlKind::Panel || kind == ControlKind::HtmlView || kind == ControlKind::MediaPlayer ||
         kind == ControlKind::Custom;
}

Control::Control(Form& form, std::string name, ControlKind kind, Control* parent)
    : form_(form), name_(std::move(name)), kind_(kind), parent_(parent), style_(form.font()) {}

Point Control::windowOrigin() const {
  Point origin{rect_.left, rect_.top};
  for (const Control* p = parent_; p; p = p->parent()) {
    origin.x += p->rect().left;
    origin.y += p->rect().top;
  }
  return origin;
}

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent())
    if (!c->visible()) return false;
  return true;
}

void Control::setRect(Rect rect) {
  if (rect == rect_) return;
  const Rect old = rect_;
  rect_ = rect;
  changed(old);
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (windowed()) form_.windowedVisibilityChanged(*this);
  else changed(rect_);
}

void Control::setEnabled(bool enabled) { enabled_ = enabled; }

void Control::setPicture(const Picture* picture) {
  if (picture == picture_) return;
  picture_ = picture;
  changed(rect_);
}

void Control::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  const Rect old = rect_;
  fitToCaption();
  changed(old);
  form_.captionChanged(*this);
}

void Control::fitToCaption() {
  if (!autoSize_) return;
  const Size size = form_.measureText(style_, caption_);
  rect_.width = size.width;
  rect_.height = size.height;
}

void Control::setHoverState(bool hovered, bool held) {
  if (hovered == hovered_ && held == held_) return;
  hovered_ = hovered;
  held_ = held;
  if (kind_ == ControlKind::FlatButton) changed(rect_);
}

std::string Control::handlerName(EventKind kind) const {
  const auto found = handlers_.find(kind);
  return found == handlers_.end() ? std::string() : found->second.first;
}

void Control::bind(EventKind kind, std::string handlerName, Handler handler) {
  handlers_[kind] = {std::move(handlerName), std::move(handler)};
}

void Control::fire(const Event& event) {
  const auto found = handlers_.find(event.kind);
  if (found == handlers_.end()) return;
  Event fired = event;
  fired.source = this;
  form_.runGuarded(found->second.second, fired);
}

void Control::changed(Rect oldArea) {
  if (!windowed()) form_.controlChanged(*this, oldArea);
}

}  // namespace skin
