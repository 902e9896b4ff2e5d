# Fails when the link line of a program names a library it must do without:
# the game's core builds and runs with no SDL, SDL_ttf or fontconfig.
#   cmake -DLINK_FILES="<link.txt>;..." -DFORBIDDEN="SDL2;SDL2_ttf;fontconfig" -P check_links.cmake
# The link lines are the Makefile generator's link.txt files.
set(failed "")
foreach(link_file ${LINK_FILES})
  if(NOT EXISTS ${link_file})
    message(FATAL_ERROR "no link line at ${link_file} (a Makefile generator writes it)")
  endif()
  file(READ ${link_file} line)
  foreach(library ${FORBIDDEN})
    # Either form a library takes on a link line: -lname or a path to libname.so/.a.
    if(line MATCHES "(^|[ /])(-l|lib)${library}(\\.|-|[ ]|$)")
      list(APPEND failed "${link_file} names ${library}")
    endif()
  endforeach()
endforeach()
if(failed)
  list(JOIN failed "\n  " report)
  message(FATAL_ERROR "link lines name a forbidden library:\n  ${report}")
endif()
list(LENGTH LINK_FILES count)
message(STATUS "${count} link lines name none of: ${FORBIDDEN}")
