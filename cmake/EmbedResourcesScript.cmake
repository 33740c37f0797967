# Writes OUTPUT: a C++ source defining skin::ResourceTable FUNCTION() over INPUTS ('|'-separated).
string(REPLACE "|" ";" inputs "${INPUTS}")
# The double-size pictures, read only on a screen of two device pixels per pixel, are laid out
# after all the others: the kernel maps a program's pages in runs around the one read, so the
# pictures a window decodes at start would otherwise bring their double-size neighbours into
# the program's memory with them.
set(double_size ${inputs})
list(FILTER inputs EXCLUDE REGEX "@2x\\.[^/]*$")
list(FILTER double_size INCLUDE REGEX "@2x\\.[^/]*$")
list(APPEND inputs ${double_size})
set(body "// Generated from the skin's layout and picture files; do not edit.\n#include \"skin/ResourceTable.h\"\n\nnamespace {\n")
set(entries "")
set(index 0)
foreach(file IN LISTS inputs)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  get_filename_component(name ${file} NAME)
  string(APPEND body "const unsigned char data${index}[] = {\n${bytes}0};\n")
  string(APPEND entries "      {\"${name}\", {data${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nnamespace skin {\nResourceTable ${FUNCTION}() {\n  return ResourceTable{{\n${entries}  }};\n}\n}  // namespace skin\n")
file(WRITE ${OUTPUT}.tmp "${body}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
