#pragma once

#include <string_view>

#include "skin/Geometry.h"
#include "skin/HandlerTable.h"
#include "skin/ResourceTable.h"

namespace skin {

class Form;

// Builds a window's controls from its layout file in `resources`: places, sizes, pictures,
// fonts, colours, visibility, hints and the named handlers. Unknown kinds, properties,
// controls, pictures, events and handlers are errors naming the file and line.
void loadLayout(Form& form, const ResourceTable& resources, std::string_view layoutName, const HandlerTable& handlers);

// The client size a layout gives its window, read before any window is made (empty when the
// layout gives none); a malformed layout throws as above.
Size windowSizeIn(const ResourceTable& resources, std::string_view layoutName);

}  // namespace skin
