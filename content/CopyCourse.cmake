# Copies every course file and folder of SOURCE into DESTINATION, leaving out the build files.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^(CMakeLists\\.txt|CopyCourse\\.cmake)$")
    continue()
  endif()
  file(COPY ${SOURCE}/${entry} DESTINATION ${DESTINATION})
endforeach()
