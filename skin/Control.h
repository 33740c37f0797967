#pragma once

#include <map>
#include <optional>
#include <string>

#include "skin/Events.h"
#include "skin/Geometry.h"
#include "skin/Palette.h"
#include "skin/Picture.h"
#include "skin/Region.h"

namespace skin {

class Form;
class HtmlView;
class MediaControl;

// Custom: a windowed control whose widget the program itself supplies (a diagram, say).
enum class ControlKind { Picture, Label, FlatButton, Panel, HtmlView, MediaPlayer, Custom };

// How a picture control shows its picture.
enum class PictureFit { Natural, Stretch, Proportional, Centre };

enum class Cursor { Arrow, Hand };

// Graphic controls are drawn on their parent's surface and take pointer input there;
// windowed controls have a surface of their own and lie above every graphic control.
bool isWindowed(ControlKind kind);

// One control of a skinned window, as its layout describes it. Changing what it shows
// tells its window, which repaints only what changed and only when something changed.
class Control {
 public:
  Control(Form& form, std::string name, ControlKind kind, Control* parent);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  bool windowed() const { return isWindowed(kind_); }
  Control* parent() const { return parent_; }
  Form& form() const { return form_; }

  Rect rect() const { return rect_; }  // in the parent's client coordinates
  void setRect(Rect rect);
  Point windowOrigin() const;  // top-left in the window's client coordinates

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Visible here and in every windowed parent, so that it can be seen and take input.
  bool showing() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  const Picture* picture() const { return picture_; }
  void setPicture(const Picture* picture);
  PictureFit pictureFit() const { return pictureFit_; }
  void setPictureFit(PictureFit fit) { pictureFit_ = fit; }

  const std::string& caption() const { return caption_; }
  // A label sizes itself to its caption; setting the caption it already has does nothing.
  void setCaption(const std::string& caption);
  // Gives an auto-sized label the size its caption needs now.
  void fitToCaption();
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
  // A label whose new captions a screen reader says at once, wherever the focus is.
  bool announced() const { return announced_; }
  void setAnnounced(bool announced) { announced_ = announced; }
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style) { style_ = style; }
  std::optional<Colour> colour() const { return colour_; }
  void setColour(std::optional<Colour> colour) { colour_ = colour; }

  const std::string& hint() const { return hint_; }
  void setHint(std::string hint) { hint_ = std::move(hint); }
  // What a screen reader calls the control where its hint would not tell it from another
  // control of the window that does the same; empty where the hint is its name.
  const std::string& spokenName() const { return spokenName_; }
  void setSpokenName(std::string name) { spokenName_ = std::move(name); }
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor) { cursor_ = cursor; }

  // The panel a media control draws its pictures into, by name.
  const std::string& display() const { return display_; }
  void setDisplay(std::string panelName) { display_ = std::move(panelName); }
  // The label an HTML view writes its notices to (the text size) and lays its find strip
  // over, by name; empty for none.
  const std::string& statusLine() const { return statusLine_; }
  void setStatusLine(std::string labelName) { statusLine_ = std::move(labelName); }
  // The panel a strip folds out and in, by name; empty for none.
  const std::string& folds() const { return folds_; }
  void setFolds(std::string panelName) { folds_ = std::move(panelName); }
  // The part of the display panel a media control's pictures fill, when its layout sets one.
  const std::optional<Rect>& displayArea() const { return displayArea_; }
  void setDisplayArea(Rect area) { displayArea_ = area; }

  // The outline a windowed control was shaped with; empty until it is shaped.
  const Region& outline() const { return outline_; }
  void setOutline(Region outline) { outline_ = std::move(outline); }

  // A flat button draws a raised edge while hovered and a sunken one while held.
  bool hovered() const { return hovered_; }
  bool held() const { return held_; }
  void setHoverState(bool hovered, bool held);

  void bind(EventKind kind, std::string handlerName, Handler handler);
  bool handles(EventKind kind) const { return handlers_.count(kind) != 0; }
  // The name of the handler bound to an event, as the layout writes it; empty for none.
  std::string handlerName(EventKind kind) const;
  // Runs the bound handler, if any, through the window's general error report.
  void fire(const Event& event);

  // The engines behind an HTML view or a media control, attached by the platform.
  HtmlView* htmlView() const { return htmlView_; }
  void attachHtmlView(HtmlView* view) { htmlView_ = view; }
  MediaControl* media() const { return media_; }
  void attachMedia(MediaControl* media) { media_ = media; }

 private:
  void changed(Rect oldArea);

  Form& form_;
  std::string name_;
  ControlKind kind_;
  Control* parent_;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  const Picture* picture_ = nullptr;
  PictureFit pictureFit_ = PictureFit::Natural;
  std::string caption_;
  bool autoSize_ = false;
  bool announced_ = false;
  TextStyle style_;
  std::optional<Colour> colour_;
  std::string hint_;
  std::string spokenName_;
  Cursor cursor_ = Cursor::Arrow;
  std::string display_;
  std::string statusLine_;
  std::string folds_;
  std::optional<Rect> displayArea_;
  Region outline_;
  bool hovered_ = false;
  bool held_ = false;
  std::map<EventKind, std::pair<std::string, Handler>> handlers_;
  HtmlView* htmlView_ = nullptr;
  MediaControl* media_ = nullptr;
};

}  // namespace skin
