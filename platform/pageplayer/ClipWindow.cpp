#include "platform/pageplayer/ClipWindow.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>

#include "platform/media/XcbPixels.h"
#include "skin/Palette.h"

namespace platform::page_player {

namespace {

std::uint32_t pixelOf(skin::Colour colour, std::uint32_t alpha) {
  return alpha | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

}  // namespace

std::unique_ptr<ClipWindow> ClipWindow::open(std::uint32_t parentWindow, bool controls) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, parentWindow), nullptr));
  XcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parentWindow), nullptr));
  if (!attributes || !geometry || !takesRgb32Rows(*xcb_get_setup(connection), attributes->visual, geometry->depth)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t alpha = geometry->depth == 32 ? 0xff000000 : 0;
  const std::uint32_t values[] = {alpha, alpha, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(connection, geometry->depth, window, parentWindow, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    attributes->visual, XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
  const xcb_gcontext_t context = xcb_generate_id(connection);
  xcb_create_gc(connection, context, window, 0, nullptr);
  xcb_flush(connection);
  return std::unique_ptr<ClipWindow>(
      new ClipWindow(connection, window, context, alpha, controls, attributes->visual, geometry->depth));
}

ClipWindow::ClipWindow(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t context, std::uint32_t alpha,
                       bool controls, xcb_visualid_t visual, std::uint8_t depth)
    : connection_(connection), window_(window), boxWindow_(window), visual_(visual), depth_(depth), context_(context),
      alpha_(alpha), controls_(controls), presenter_(WindowPresenter::forWindow(connection, window, depth)) {}

// The playback, which shares the presenter, has ended before its window.
ClipWindow::~ClipWindow() {
  presenter_.reset();
  if (fullScreen()) closeFullScreen();
  xcb_free_gc(connection_, context_);
  xcb_destroy_window(connection_, boxWindow_);
  xcb_flush(connection_);
  xcb_disconnect(connection_);
}

int ClipWindow::descriptor() const { return xcb_get_file_descriptor(connection_); }

void ClipWindow::place(const QRect& visible, const QRect& box) {
  if (fullScreen()) {
    // kept for the box's window, which shows again once the whole screen is left
    boxVisible_ = visible;
    boxPlace_ = box;
    return;
  }
  visible_ = visible;
  box_ = box;
  if (visible.isEmpty()) {
    if (mapped_) xcb_unmap_window(connection_, window_);
    mapped_ = false;
    placePresenter();
    xcb_flush(connection_);
    return;
  }
  const std::uint32_t geometry[] = {std::uint32_t(visible.x()), std::uint32_t(visible.y()),
                                    std::uint32_t(visible.width()), std::uint32_t(visible.height())};
  xcb_configure_window(connection_, window_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       geometry);
  if (!mapped_) xcb_map_window(connection_, window_);
  mapped_ = true;
  placePresenter();
  draw();
}

// The playback puts pictures of the size last shown straight into the box's window, while the
// box is shown and the clip does not have the whole screen.
void ClipWindow::placePresenter() {
  presenter_->place(pictureRect(), mapped_ && !fullScreen() && !picture_.isNull());
}

bool ClipWindow::hasPicture() const { return !picture_.isNull(); }

void ClipWindow::setFullScreen(bool fullScreen) {
  if (fullScreen == this->fullScreen()) return;
  if (fullScreen) openFullScreen();
  else closeFullScreen();
}

// A window over the whole screen, of the box's kind of pixels, which no window manager moves;
// it takes the keyboard, so that Escape reaches it.
void ClipWindow::openFullScreen() {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const xcb_colormap_t colours = xcb_generate_id(connection_);
  xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, colours, screen->root, visual_);
  fullScreen_ = xcb_generate_id(connection_);
  const std::uint32_t values[] = {alpha_, alpha_, 1,
                                  XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS, colours};
  xcb_create_window(connection_, depth_, fullScreen_, screen->root, 0, 0, screen->width_in_pixels,
                    screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                    values);
  xcb_free_colormap(connection_, colours);
  boxVisible_ = visible_;
  boxPlace_ = box_;
  boxMapped_ = mapped_;
  if (mapped_) xcb_unmap_window(connection_, boxWindow_);
  window_ = fullScreen_;
  placePresenter();
  visible_ = box_ = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  xcb_map_window(connection_, fullScreen_);
  mapped_ = true;
  if (!escape_) escape_ = escapeKey();
  xcb_grab_keyboard(connection_, 1, fullScreen_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  draw();
}

void ClipWindow::closeFullScreen() {
  xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
  xcb_destroy_window(connection_, fullScreen_);
  fullScreen_ = XCB_NONE;
  window_ = boxWindow_;
  mapped_ = boxMapped_;
  place(boxVisible_, boxPlace_);
  xcb_flush(connection_);
}

// The key the keyboard's map gives the Escape symbol.
xcb_keycode_t ClipWindow::escapeKey() const {
  constexpr xcb_keysym_t escape = 0xff1b;
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  XcbReply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)), nullptr));
  if (!map) return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int key = 0; key < count; ++key)
    for (int column = 0; column < map->keysyms_per_keycode; ++column)
      if (symbols[key * map->keysyms_per_keycode + column] == escape) return xcb_keycode_t(setup->min_keycode + key);
  return 0;
}

// The box's window keeps its shape while the clip has the whole screen.
void ClipWindow::shape(const std::vector<QRect>& uncovered) {
  std::vector<xcb_rectangle_t> rectangles;
  for (const QRect& part : uncovered)
    rectangles.push_back({std::int16_t(part.x()), std::int16_t(part.y()), std::uint16_t(part.width()),
                          std::uint16_t(part.height())});
  xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, boxWindow_, 0, 0,
                       std::uint32_t(rectangles.size()), rectangles.data());
  xcb_flush(connection_);
}

QRect ClipWindow::boxInWindow() const { return box_.translated(-visible_.topLeft()); }

QSize ClipWindow::pictureArea() const {
  if (!mapped_) return {};
  const QSize box = box_.size();
  return controls_ ? QSize(box.width(), std::max(0, box.height() - controlsHeight)) : box;
}

// The picture the device made for the area, centred in it.
QRect ClipWindow::pictureRect() const {
  const QRect box = boxInWindow();
  const QSize area = pictureArea();
  const QSize size = picture_.size().boundedTo(area);
  return QRect(box.x() + (area.width() - size.width()) / 2, box.y() + (area.height() - size.height()) / 2,
               size.width(), size.height());
}

QRect ClipWindow::playPauseButton() const {
  const QRect box = boxInWindow();
  return QRect(box.x() + 4, box.bottom() - controlsHeight + 3, 30, controlsHeight - 4);
}

QRect ClipWindow::stopButton() const { return playPauseButton().translated(34, 0); }

// The device makes its pictures for the area; one made before the area was known is fitted
// into it here.
void ClipWindow::showPicture(QImage picture) {
  const QSize area = pictureArea();
  const QSize fitted = picture.size().scaled(area, Qt::KeepAspectRatio);
  if (!area.isEmpty() && picture.size() != fitted && picture.width() != area.width() && picture.height() != area.height())
    picture = picture.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  const QSize before = picture_.size();
  picture_ = picture.convertToFormat(QImage::Format_RGB32);
  // The X server takes lines of exactly four bytes a pixel; the device pads its lines for the
  // scaler (a picture 200 pixels wide has lines of 208 pixels), which the server refuses whole.
  if (picture_.bytesPerLine() != picture_.width() * 4) picture_ = picture_.copy();
  presenter_->remember(picture_);
  placePresenter();
  if (!mapped_) return;
  // A picture of another size leaves the black around it to be drawn anew.
  if (picture_.size() != before) fill(QRect(boxInWindow().topLeft(), pictureArea()), alpha_);
  drawPicture(pictureRect());
  xcb_flush(connection_);
}

void ClipWindow::showPlaying(bool playing) {
  if (playing_ == playing) return;
  playing_ = playing;
  if (!mapped_ || !controls_) return;
  drawControls();
  xcb_flush(connection_);
}

void ClipWindow::fill(const QRect& rect, std::uint32_t colour) {
  if (rect.isEmpty()) return;
  xcb_change_gc(connection_, context_, XCB_GC_FOREGROUND, &colour);
  const xcb_rectangle_t area{std::int16_t(rect.x()), std::int16_t(rect.y()), std::uint16_t(rect.width()),
                             std::uint16_t(rect.height())};
  xcb_poly_fill_rectangle(connection_, window_, context_, 1, &area);
}

void ClipWindow::draw() {
  const QRect box = boxInWindow();
  fill(QRect(box.topLeft(), pictureArea()), alpha_);
  drawPicture(pictureRect());
  if (controls_) drawControls();
  xcb_flush(connection_);
}

// Lines go in requests as large as the server takes.
void ClipWindow::drawPicture(const QRect& area) {
  // The latest picture, whether the playback put it there itself or it came through here.
  QImage picture = presenter_->lastPicture();
  if (picture.isNull() || area.isEmpty() || picture.size() != picture_.size()) picture = picture_;
  if (picture.isNull() || area.isEmpty()) return;
  if (picture.bytesPerLine() != picture.width() * 4) picture = picture.copy();
  const std::size_t lineBytes = std::size_t(picture.bytesPerLine());
  const std::size_t largestRequest = std::size_t(xcb_get_maximum_request_length(connection_)) * 4 - 64;
  const int linesPerRequest = std::max<int>(1, int(largestRequest / lineBytes));
  for (int line = 0; line < area.height(); line += linesPerRequest) {
    const int lines = std::min(linesPerRequest, area.height() - line);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_, std::uint16_t(picture.width()),
                  std::uint16_t(lines), std::int16_t(area.x()), std::int16_t(area.y() + line), 0,
                  alpha_ ? 32 : 24, std::uint32_t(lineBytes * lines), picture.constScanLine(line));
  }
}

void ClipWindow::drawControls() {
  const QRect box = boxInWindow();
  const std::uint32_t dark = pixelOf(skin::darkColour, alpha_), light = pixelOf(skin::lightColour, alpha_);
  fill(QRect(box.x(), box.bottom() - controlsHeight + 1, box.width(), controlsHeight), dark);
  const QRect play = playPauseButton();
  const QPoint centre = play.center();
  if (playing_) {
    fill(QRect(centre.x() - 6, centre.y() - 7, 4, 14), light);
    fill(QRect(centre.x() + 2, centre.y() - 7, 4, 14), light);
  } else {
    xcb_change_gc(connection_, context_, XCB_GC_FOREGROUND, &light);
    const xcb_point_t triangle[] = {{std::int16_t(centre.x() - 5), std::int16_t(centre.y() - 7)},
                                    {std::int16_t(centre.x() + 7), std::int16_t(centre.y())},
                                    {std::int16_t(centre.x() - 5), std::int16_t(centre.y() + 7)}};
    xcb_fill_poly(connection_, window_, context_, XCB_POLY_SHAPE_CONVEX, XCB_COORD_MODE_ORIGIN, 3, triangle);
  }
  const QPoint stopCentre = stopButton().center();
  fill(QRect(stopCentre.x() - 6, stopCentre.y() - 6, 12, 12), light);
}

std::vector<ClipWindow::Press> ClipWindow::takeEvents() {
  std::vector<Press> pressed;
  bool exposed = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    const int type = event->response_type & 0x7f;
    if (type == XCB_EXPOSE) exposed = true;
    if (type == XCB_KEY_PRESS && fullScreen() && reinterpret_cast<const xcb_key_press_event_t*>(event)->detail == escape_)
      pressed.push_back(Press::LeaveFullScreen);
    if (type == XCB_BUTTON_PRESS && controls_) {
      const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
      const QPoint at(press->event_x, press->event_y);
      if (press->detail == 1 && playPauseButton().contains(at)) pressed.push_back(Press::PlayPause);
      if (press->detail == 1 && stopButton().contains(at)) pressed.push_back(Press::Stop);
    }
    std::free(event);
  }
  if (exposed && mapped_) draw();
  return pressed;
}

}  // namespace platform::page_player
