#include "skin/LayoutLoader.h"

#include <charconv>
#include <map>
#include <optional>

#include "skin/Error.h"
#include "skin/Form.h"
#include "skin/LayoutParser.h"

namespace skin {

namespace {

const std::map<std::string, ControlKind, std::less<>> controlKinds{
    {"picture", ControlKind::Picture}, {"label", ControlKind::Label},     {"flatbutton", ControlKind::FlatButton},
    {"panel", ControlKind::Panel},     {"html", ControlKind::HtmlView},   {"media", ControlKind::MediaPlayer},
    {"custom", ControlKind::Custom},
};

const std::map<std::string, PictureFit, std::less<>> pictureFits{
    {"natural", PictureFit::Natural},
    {"stretch", PictureFit::Stretch},
    {"proportional", PictureFit::Proportional},
    {"centre", PictureFit::Centre},
};

class Loader {
 public:
  Loader(Form& form, const ResourceTable& resources, const HandlerTable& handlers, std::string fileName)
      : form_(form), resources_(resources), handlers_(handlers), fileName_(std::move(fileName)) {}

  void load(const LayoutDocument& document) {
    if (document.records.empty() || document.records.front().kind != "window")
      fail(document.records.empty() ? 1 : document.records.front().line, "первой должна идти запись window");
    loadWindow(document.records.front());
    for (std::size_t i = 1; i < document.records.size(); ++i) loadControl(document.records[i]);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& what) const {
    throw Error(fileName_ + ", строка " + std::to_string(line) + ": " + what);
  }

  int number(const LayoutProperty& property, std::size_t index) const {
    const std::string& text = property.values[index];
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < -100000 || value > 0xFFFFFFFFLL)
      fail(property.line, "«" + text + "» не является числом");
    return static_cast<int>(value);
  }

  void expectValues(const LayoutProperty& property, std::size_t count) const {
    if (property.values.size() != count)
      fail(property.line, "свойству " + property.key + " нужно значений: " + std::to_string(count));
  }

  bool flag(const LayoutProperty& property) const {
    expectValues(property, 1);
    if (property.values[0] == "yes") return true;
    if (property.values[0] == "no") return false;
    fail(property.line, "свойство " + property.key + " принимает yes или no");
  }

  // outline rounded LEFT TOP RIGHT BOTTOM ELLIPSE-WIDTH ELLIPSE-HEIGHT, or
  // outline rectangle LEFT TOP RIGHT BOTTOM; right and bottom are exclusive.
  Region outline(const LayoutProperty& property) const {
    if (!property.values.empty() && property.values[0] == "rounded") {
      expectValues(property, 7);
      return Region::roundedRectangle(number(property, 1), number(property, 2), number(property, 3), number(property, 4),
                                      number(property, 5), number(property, 6));
    }
    if (!property.values.empty() && property.values[0] == "rectangle") {
      expectValues(property, 5);
      return Region::rectangle(number(property, 1), number(property, 2), number(property, 3), number(property, 4));
    }
    fail(property.line, "контур бывает rounded или rectangle");
  }

  TextStyle style(const LayoutProperty& property) const {
    expectValues(property, 1);
    const auto named = textStyleNamed(property.values[0]);
    if (!named) fail(property.line, "неизвестный стиль текста «" + property.values[0] + "»");
    return *named;
  }

  Handler handler(const LayoutProperty& property, EventKind& kind) const {
    expectValues(property, 2);
    if (!eventKindNamed(property.values[0], kind)) fail(property.line, "неизвестное событие «" + property.values[0] + "»");
    const Handler* found = handlers_.find(property.values[1]);
    if (!found) fail(property.line, "неизвестный обработчик «" + property.values[1] + "»");
    return *found;
  }

  void loadWindow(const LayoutRecord& record) {
    Point position;
    Size size;
    std::string caption = record.name;
    TextStyle font = *textStyleNamed("body");
    std::vector<std::pair<EventKind, Handler>> events;
    std::optional<Region> windowOutline;
    std::vector<std::pair<KeyChord, Handler>> keys;
    for (const LayoutProperty& property : record.properties) {
      if (property.key == "outline") {
        windowOutline = outline(property);
      } else if (property.key == "place") {
        expectValues(property, 2);
        position = {number(property, 0), number(property, 1)};
      } else if (property.key == "size") {
        expectValues(property, 2);
        size = {number(property, 0), number(property, 1)};
      } else if (property.key == "caption") {
        expectValues(property, 1);
        caption = property.values[0];
      } else if (property.key == "style") {
        font = style(property);
      } else if (property.key == "on") {
        EventKind kind{};
        Handler bound = handler(property, kind);
        events.emplace_back(kind, std::move(bound));
      } else if (property.key == "key") {
        keys.push_back(keyBinding(property));
      } else {
        fail(property.line, "у окна нет свойства «" + property.key + "»");
      }
    }
    form_.setWindowProperties(record.name, caption, position, size, font);
    if (windowOutline) form_.setLayoutOutline(nullptr, *windowOutline);
    for (auto& [kind, bound] : events) form_.bindWindowEvent(kind, std::move(bound));
    for (auto& [chord, bound] : keys) form_.bindKey(chord, std::move(bound));
  }

  // key CHORD HANDLER: the key runs the handler a click elsewhere runs.
  std::pair<KeyChord, Handler> keyBinding(const LayoutProperty& property) const {
    expectValues(property, 2);
    const auto chord = keyChordNamed(property.values[0]);
    if (!chord) fail(property.line, "неизвестная клавиша «" + property.values[0] + "»");
    const Handler* found = handlers_.find(property.values[1]);
    if (!found) fail(property.line, "неизвестный обработчик «" + property.values[1] + "»");
    return {*chord, *found};
  }

  Control* parentNamed(const LayoutProperty& property) const {
    expectValues(property, 1);
    for (const auto& control : form_.controls())
      if (control->name() == property.values[0]) {
        if (control->kind() != ControlKind::Panel) fail(property.line, "«" + property.values[0] + "» не панель");
        return control.get();
      }
    fail(property.line, "неизвестный родитель «" + property.values[0] + "»");
  }

  void loadControl(const LayoutRecord& record) {
    const auto kind = controlKinds.find(record.kind);
    if (kind == controlKinds.end()) fail(record.line, "неизвестный вид элемента «" + record.kind + "»");
    for (const auto& existing : form_.controls())
      if (existing->name() == record.name) fail(record.line, "элемент «" + record.name + "» уже есть");
    Control* parent = nullptr;
    for (const LayoutProperty& property : record.properties)
      if (property.key == "parent") parent = parentNamed(property);
    Control& control = form_.addControl(record.name, kind->second, parent);
    if (kind->second == ControlKind::Label) control.setAutoSize(true);
    for (const LayoutProperty& property : record.properties) applyProperty(control, property);
  }

  void applyProperty(Control& control, const LayoutProperty& property) {
    const std::string& key = property.key;
    if (key == "parent") return;
    if (key == "place") {
      expectValues(property, 2);
      control.setRect({number(property, 0), number(property, 1), control.rect().width, control.rect().height});
    } else if (key == "size") {
      expectValues(property, 2);
      control.setRect({control.rect().left, control.rect().top, number(property, 0), number(property, 1)});
    } else if (key == "picture") {
      expectValues(property, 1);
      const Picture* picture = form_.picture(resources_, property.values[0]);
      if (!picture) fail(property.line, "нет рисунка «" + property.values[0] + "»");
      control.setPicture(picture);
    } else if (key == "fit") {
      expectValues(property, 1);
      const auto fit = pictureFits.find(property.values[0]);
      if (fit == pictureFits.end()) fail(property.line, "неизвестный способ показа «" + property.values[0] + "»");
      control.setPictureFit(fit->second);
    } else if (key == "caption") {
      expectValues(property, 1);
      control.setCaption(property.values[0]);
    } else if (key == "style") {
      control.setStyle(style(property));
    } else if (key == "font") {
      applyFont(control, property);
    } else if (key == "colour") {
      expectValues(property, 1);
      control.setColour(Colour::fromBgrValue(static_cast<std::uint32_t>(number(property, 0))));
    } else if (key == "visible") {
      control.setVisible(flag(property));
    } else if (key == "enabled") {
      control.setEnabled(flag(property));
    } else if (key == "autosize") {
      control.setAutoSize(flag(property));
    } else if (key == "announced") {
      control.setAnnounced(flag(property));
    } else if (key == "hint") {
      expectValues(property, 1);
      control.setHint(property.values[0]);
    } else if (key == "spoken") {
      expectValues(property, 1);
      control.setSpokenName(property.values[0]);
    } else if (key == "display") {
      // display PANEL [LEFT TOP WIDTH HEIGHT]
      if (property.values.size() != 1) expectValues(property, 5);
      control.setDisplay(property.values[0]);
      if (property.values.size() == 5)
        control.setDisplayArea({number(property, 1), number(property, 2), number(property, 3), number(property, 4)});
    } else if (key == "status") {
      expectValues(property, 1);
      control.setStatusLine(property.values[0]);
    } else if (key == "folds") {
      expectValues(property, 1);
      control.setFolds(property.values[0]);
    } else if (key == "cursor") {
      expectValues(property, 1);
      if (property.values[0] != "hand" && property.values[0] != "arrow")
        fail(property.line, "неизвестный указатель «" + property.values[0] + "»");
      control.setCursor(property.values[0] == "hand" ? Cursor::Hand : Cursor::Arrow);
    } else if (key == "outline") {
      form_.setLayoutOutline(&control, outline(property));
    } else if (key == "on") {
      EventKind kind{};
      Handler bound = handler(property, kind);
      control.bind(kind, property.values[1], std::move(bound));
    } else {
      fail(property.line, "неизвестное свойство «" + key + "»");
    }
  }

  // font "Family" height [bold] [underline]; the text colour and background stay.
  void applyFont(Control& control, const LayoutProperty& property) const {
    if (property.values.size() < 2) fail(property.line, "свойству font нужны семейство и высота");
    TextStyle style = control.style();
    style.font.family = property.values[0];
    style.font.pixelHeight = number(property, 1);
    style.font.bold = false;
    style.font.underline = false;
    for (std::size_t i = 2; i < property.values.size(); ++i) {
      if (property.values[i] == "bold") style.font.bold = true;
      else if (property.values[i] == "underline") style.font.underline = true;
      else fail(property.line, "неизвестное начертание «" + property.values[i] + "»");
    }
    control.setStyle(style);
  }

  Form& form_;
  const ResourceTable& resources_;
  const HandlerTable& handlers_;
  std::string fileName_;
};

}  // namespace

void loadLayout(Form& form, const ResourceTable& resources, std::string_view layoutName, const HandlerTable& handlers) {
  const auto* bytes = resources.find(layoutName);
  if (!bytes) throw Error("Нет описания окна " + std::string(layoutName));
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  Loader(form, resources, handlers, std::string(layoutName)).load(parseLayout(layoutName, text));
}

Size windowSizeIn(const ResourceTable& resources, std::string_view layoutName) {
  const auto* bytes = resources.find(layoutName);
  if (!bytes) return {};
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (const LayoutRecord& record : parseLayout(layoutName, text).records) {
    if (record.kind != "window") continue;
    for (const LayoutProperty& property : record.properties) {
      if (property.key != "size" || property.values.size() != 2) continue;
      Size size;
      const std::string& width = property.values[0];
      const std::string& height = property.values[1];
      if (std::from_chars(width.data(), width.data() + width.size(), size.width).ec == std::errc() &&
          std::from_chars(height.data(), height.data() + height.size(), size.height).ec == std::errc())
        return size;
    }
  }
  return {};
}

}  // namespace skin
