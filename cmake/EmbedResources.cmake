# ulix_embed_resources(<target> <function> <file>...)
# Compiles the given files into <target> as a table returned by the C++ function
# skin::ResourceTable <function>(), each entry named by its file name without folder.
# The windows load their layouts and pictures from such a table, so a program carries
# its skin inside itself and needs no files beside it to draw its windows.
function(ulix_embed_resources target function)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  set(inputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(absolute ${file} ABSOLUTE)
    list(APPEND inputs ${absolute})
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${function} "-DINPUTS=${joined}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    COMMENT "Embedding ${function}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
