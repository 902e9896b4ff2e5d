# A library's headers as its users and its own sources see them. Each header
# is linked into a folder of the build tree under its path below src/, so
# "engine/game.h" keeps its spelling:
#   include/<target>          the listed headers, all that users of the library see;
#   include-private/<target>  every header of the library's folder, for its own sources.
# <target>_internals adds the private folder, for a test of a private part.
# A header that a listed header includes must be listed too.
function(vantrel_public_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(public ${PROJECT_BINARY_DIR}/include/${target})
  set(private ${PROJECT_BINARY_DIR}/include-private/${target})
  # Start afresh, so that a header taken off the list is gone.
  file(REMOVE_RECURSE ${public} ${private})
  file(MAKE_DIRECTORY ${public}/${folder} ${private}/${folder})

  file(GLOB own CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${own})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${private}/${folder}/${header} SYMBOLIC)
  endforeach()
  foreach(header ${ARGN})
    if(NOT header IN_LIST own)
      message(FATAL_ERROR "${target}: ${header} is not a header of ${folder}/")
    endif()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public}/${folder}/${header} SYMBOLIC)
  endforeach()

  target_include_directories(${target} PRIVATE ${private} INTERFACE ${public})
  add_library(${target}_internals INTERFACE)
  target_include_directories(${target}_internals INTERFACE ${private})
  target_link_libraries(${target}_internals INTERFACE ${target})
endfunction()
