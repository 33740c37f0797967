#include "skin/Form.h"

#include <exception>

#include "skin/Error.h"
#include "skin/ErrorReport.h"
#include "skin/LayoutLoader.h"

namespace skin {

Form::Form(Desktop& desktop) : desktop_(desktop), pointer_(*this), focus_(*this) {
  // The focused button is drawn with a ring: repaint the stop left and the stop reached.
  focus_.addListener([this](Control* previous, Control* current) {
    for (Control* stop : {previous, current})
      if (stop && !stop->windowed()) controlChanged(*stop, stop->rect());
  });
}

Form::~Form() = default;

void Form::load(const ResourceTable& resources, std::string_view layoutName, const HandlerTable& handlers,
                PictureDecoding decoding) {
  loadLayout(*this, resources, layoutName, handlers);
  if (decoding == PictureDecoding::Ahead) {
    std::vector<Picture*> pictures;
    for (auto& [fileName, picture] : pictures_) pictures.push_back(&picture);
    pictureDecoder_ = Picture::decodeAhead(pictures);
  }
  host_ = desktop_.createHost(*this);
  // Labels could be measured only once the window system was there to measure them.
  for (const auto& control : controls_) {
    const Rect old = control->rect();
    control->fitToCaption();
    if (control->rect() != old) controlChanged(*control, old);
  }
}

void Form::create() {
  for (const auto& [control, outline] : layoutOutlines_) {
    if (control) shapeControl(*control, outline);
    else shape(outline);
  }
  fireWindowEvent(EventKind::Create);
}

void Form::destroy() { fireWindowEvent(EventKind::Destroy); }

Control& Form::control(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->name() == name) return *control;
  throw Error("В окне " + name_ + " нет элемента " + std::string(name));
}

void Form::bindFields(std::initializer_list<std::pair<Control**, const char*>> fields) const {
  for (const auto& [field, name] : fields) *field = &control(name);
}

Control& Form::addControl(std::string name, ControlKind kind, Control* parent) {
  controls_.push_back(std::make_unique<Control>(*this, std::move(name), kind, parent));
  return *controls_.back();
}

void Form::setWindowProperties(std::string name, std::string caption, Point position, Size size, TextStyle font) {
  name_ = std::move(name);
  caption_ = std::move(caption);
  initialPosition_ = position;
  clientSize_ = size;
  font_ = std::move(font);
}

void Form::bindWindowEvent(EventKind kind, Handler handler) { windowHandlers_[kind] = std::move(handler); }

void Form::bindKey(KeyChord chord, Handler handler) { keyHandlers_[chord] = std::move(handler); }

bool Form::keyPressed(const KeyChord& chord) {
  const bool plain = !chord.ctrl && !chord.alt;
  if (plain && chord.key == Key::Tab) {
    focus_.step(chord.shift);
    return true;
  }
  // Enter presses the focused button; so does Space, unless the window gives Space a meaning
  // of its own (the viewer's play and pause), which it keeps wherever the focus is.
  const auto found = keyHandlers_.find(chord);
  const bool pressKey = chord.key == Key::Enter || (chord.key == Key::Space && found == keyHandlers_.end());
  if (plain && !chord.shift && pressKey && focus_.press()) return true;
  if (found == keyHandlers_.end()) return false;
  Event event;
  event.kind = EventKind::KeyDown;
  runGuarded(found->second, event);
  return true;
}

void Form::setLayoutOutline(Control* control, Region outline) {
  // The window's own outline goes first, as the window must be shaped before its controls.
  if (control) layoutOutlines_.emplace_back(control, std::move(outline));
  else layoutOutlines_.emplace(layoutOutlines_.begin(), nullptr, std::move(outline));
}

const Picture* Form::picture(const ResourceTable& resources, const std::string& fileName) {
  if (const auto found = pictures_.find(fileName); found != pictures_.end()) return &found->second;
  const auto* bytes = resources.find(fileName);
  if (!bytes) return nullptr;
  Picture found = Picture::decodedOnFirstUse(*bytes, fileName);
  const std::string doubleName = doubleSizeName(fileName);
  if (const auto* doubleBytes = resources.find(doubleName)) found.setDoubleSizeSource(*doubleBytes, doubleName);
  return &pictures_.emplace(fileName, std::move(found)).first->second;
}

const Picture* Form::keepPicture(const std::string& key, Picture picture) {
  return &(pictures_[key] = std::move(picture));
}

void Form::fireWindowEvent(EventKind kind) {
  const auto found = windowHandlers_.find(kind);
  if (found == windowHandlers_.end()) return;
  Event event;
  event.kind = kind;
  runGuarded(found->second, event);
}

void Form::runGuarded(const Handler& handler, const Event& event) {
  try {
    handler(event);
  } catch (const std::exception& error) {
    reportError(error.what());
  }
}

void Form::reportError(const std::string& errorText) {
  desktop_.showMessage({errorReportText(errorText), desktop_.applicationTitle(), MessageButtons::Ok, MessageIcon::Error});
}

void Form::shape(const Region& outline) {
  outline_ = outline;
  if (host_) host_->applyOutline(outline_);
}

void Form::shapeControl(Control& control, const Region& outline) {
  control.setOutline(outline);
  if (host_) host_->applyControlOutline(control, outline);
}

void Form::pressBackground(const Event& event) { pressPoint_ = {event.x, event.y}; }

void Form::dragBackground(const Event& event) {
  if (!event.leftHeld) return;
  // Left first, then top, as two separate moves.
  setLeft(position().x + (event.x - pressPoint_.x));
  setTop(position().y + (event.y - pressPoint_.y));
}

Point Form::position() const { return host_ ? host_->position() : initialPosition_; }

void Form::setLeft(int left) {
  if (host_) host_->moveTo({left, position().y});
}

void Form::setTop(int top) {
  if (host_) host_->moveTo({position().x, top});
}

void Form::show() {
  if (shown_) return;
  shown_ = true;
  fireWindowEvent(EventKind::Show);
  if (host_) host_->show();
}

void Form::hide() {
  if (!shown_) return;
  shown_ = false;
  if (host_) host_->hide();
}

void Form::showModal() {
  ++modalDepth_;
  show();
  if (host_) host_->runModal();
  --modalDepth_;
}

void Form::close() {
  hide();
  if (modalDepth_ > 0 && host_) host_->endModal();
  if (closingEndsProgram_) desktop_.quit();
}

void Form::controlChanged(Control& control, Rect oldArea) {
  if (!host_) return;
  const Control* surface = control.parent();
  host_->repaint(surface, oldArea.united(control.rect()));
}

void Form::windowedVisibilityChanged(Control& control) {
  if (host_) host_->windowedVisibilityChanged(control);
}

void Form::captionChanged(Control& control) {
  for (const auto& listener : captionListeners_) listener(control);
}

Size Form::measureText(const TextStyle& style, const std::string& text) const {
  return host_ ? host_->measureText(style, text) : Size{};
}

}  // namespace skin
