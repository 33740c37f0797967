#include "platform/media/XcbPixels.h"

namespace platform {

bool takesRgb32Rows(const xcb_setup_t& setup, xcb_visualid_t visual, std::uint8_t depth) {
  if (setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool thirtyTwoBits = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem; xcb_format_next(&format))
    if (format.data->depth == depth) thirtyTwoBits = format.data->bits_per_pixel == 32;
  if (!thirtyTwoBits) return false;
  for (auto screen = xcb_setup_roots_iterator(&setup); screen.rem; xcb_screen_next(&screen))
    for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem; xcb_depth_next(&depths))
      for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem; xcb_visualtype_next(&type))
        if (type.data->visual_id == visual)
          return type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && type.data->red_mask == 0xff0000 &&
                 type.data->green_mask == 0xff00 && type.data->blue_mask == 0xff;
  return false;
}

}  // namespace platform
