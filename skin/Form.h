#pragma once

#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skin/Control.h"
#include "skin/Desktop.h"
#include "skin/Events.h"
#include "skin/FocusChain.h"
#include "skin/HandlerTable.h"
#include "skin/Keys.h"
#include "skin/Picture.h"
#include "skin/PointerDispatcher.h"
#include "skin/Region.h"
#include "skin/ResourceTable.h"
#include "skin/WindowHost.h"

namespace skin {

// When a window's pictures are decoded: on their first use, for a window that may never be
// shown, or ahead, on a worker thread while the window is built, for one shown at start
// (see Picture::decodeAhead for what the rest of the program must then leave alone).
enum class PictureDecoding { OnFirstUse, Ahead };

// A skinned window: borderless, cut to its outline, filled by a background picture that
// drags it, with the controls its layout describes. Each window class of the programs
// derives from it, offers its handlers by name and loads its layout.
class Form {
 public:
  explicit Form(Desktop& desktop);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Builds the window from its layout in `resources`, binding the named handlers, and
  // realises it on the desktop, hidden. Throws skin::Error naming file and line.
  void load(const ResourceTable& resources, std::string_view layoutName, const HandlerTable& handlers,
            PictureDecoding decoding = PictureDecoding::OnFirstUse);
  // Shapes the window and its controls with the outlines of the layout (the window's
  // first), then runs the window's Create handler through the general error report.
  void create();
  // Runs the window's Destroy handler; called once when the program ends.
  void destroy();

  // The control of that name; throws skin::Error when there is none.
  Control& control(std::string_view name) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  Control& addControl(std::string name, ControlKind kind, Control* parent);
  // Points each of a window class's control fields at the control of its name.
  void bindFields(std::initializer_list<std::pair<Control**, const char*>> fields) const;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  Size clientSize() const { return clientSize_; }
  Point initialPosition() const { return initialPosition_; }
  const Region& outline() const { return outline_; }
  const TextStyle& font() const { return font_; }
  Desktop& desktop() const { return desktop_; }
  WindowHost* host() const { return host_.get(); }
  PointerDispatcher& pointer() { return pointer_; }
  FocusChain& focus() { return focus_; }
  const FocusChain& focus() const { return focus_; }

  // A key pressed while the window has the keyboard: Tab and Shift+Tab move the focus,
  // Enter and Space click the focused button, other chords run the handler the layout binds
  // to them. False when the key means nothing to the window.
  bool keyPressed(const KeyChord& chord);

  // Skin operations the handlers use.
  void shape(const Region& outline);
  void shapeControl(Control& control, const Region& outline);
  void pressBackground(const Event& event);
  void dragBackground(const Event& event);
  Point position() const;
  void setLeft(int left);
  void setTop(int top);
  void show();
  void hide();
  void showModal();
  // Hides the window and ends its modal showing; a window marked as ending the program
  // on close ends it.
  void close();
  void setClosingEndsProgram(bool ends) { closingEndsProgram_ = ends; }
  bool isShown() const { return shown_; }

  // Runs a handler, showing any error it raises in the general error report.
  void runGuarded(const Handler& handler, const Event& event);
  void reportError(const std::string& errorText);

  // Called by controls when something they show changed.
  void controlChanged(Control& control, Rect oldArea);
  // Told whenever a control's caption changes (the status line's, for a screen reader).
  void addCaptionListener(std::function<void(Control&)> listener) { captionListeners_.push_back(std::move(listener)); }
  void captionChanged(Control& control);
  void windowedVisibilityChanged(Control& control);
  Size measureText(const TextStyle& style, const std::string& text) const;

  // Used by the layout loader.
  void setWindowProperties(std::string name, std::string caption, Point position, Size size, TextStyle font);
  void bindWindowEvent(EventKind kind, Handler handler);
  void bindKey(KeyChord chord, Handler handler);
  // An outline the layout gives the window (control null) or one of its controls.
  void setLayoutOutline(Control* control, Region outline);
  const Picture* picture(const ResourceTable& resources, const std::string& fileName);
  // Keeps a picture read at run time for the window's life.
  const Picture* keepPicture(const std::string& key, Picture picture);

 private:
  void fireWindowEvent(EventKind kind);

  Desktop& desktop_;
  std::unique_ptr<WindowHost> host_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::future<void> pictureDecoder_;  // the worker decoding them ahead, if any
  std::map<EventKind, Handler> windowHandlers_;
  std::map<KeyChord, Handler> keyHandlers_;
  std::vector<std::function<void(Control&)>> captionListeners_;
  std::vector<std::pair<Control*, Region>> layoutOutlines_;  // in layout order, the window first
  PointerDispatcher pointer_;
  FocusChain focus_;
  std::string name_;
  std::string caption_;
  Point initialPosition_;
  Size clientSize_;
  TextStyle font_;
  Region outline_;
  Point pressPoint_;
  bool shown_ = false;
  int modalDepth_ = 0;
  bool closingEndsProgram_ = false;
};

}  // namespace skin
