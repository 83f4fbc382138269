# Run by CPack when it packs (CPACK_PROJECT_CONFIG_FILE).
#
# Every time in the package is set to CPACK_TREVANT_SOURCE_DATE_EPOCH (the last changelog
# entry's), unless SOURCE_DATE_EPOCH is given.
#
# The package relations of the libraries the program opens only when it first needs them,
# which no tool that reads its ELF header sees. Each gets the version dpkg-shlibdeps would
# give it were it linked: from the library package's symbols file, the highest version
# among the functions the program looks up (their names are strings in the program); from
# its shlibs file where it has no symbols file. dpkg-shlibdeps adds what the program is
# linked against.
#
# In:  CPACK_TREVANT_PROGRAM, the built program
#      CPACK_TREVANT_LOADED, pairs of LIBRARY-FILE;Depends|Recommends
#      CPACK_TREVANT_RECOMMENDS, other packages recommended (ngspice)
# Out: CPACK_DEBIAN_PACKAGE_DEPENDS, CPACK_DEBIAN_PACKAGE_RECOMMENDS

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TREVANT_SOURCE_DATE_EPOCH}")
endif()

# The Debian package holding the library file `library`, or "" where there is none.
function(trevant_library_package out library)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND dpkg-query -S "*/${multiarch}/${library}"
    OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
  string(REGEX MATCH "^[^:, ]+" owner "${owner}")
  if(failed)
    set(owner "")
  endif()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Whether Debian version `a` is later than `b`.
function(trevant_version_later out a b)
  execute_process(COMMAND dpkg --compare-versions "${a}" gt "${b}" RESULT_VARIABLE failed)
  if(failed)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The relation on `package` from its symbols file, for the names in the program; "" when
# the package has no symbols file for `library`.
function(trevant_relation_from_symbols out package library)
  set(${out} "" PARENT_SCOPE)
  execute_process(COMMAND dpkg-query --control-path "${package}" symbols
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT file OR NOT EXISTS "${file}")
    return()
  endif()
  file(STRINGS "${file}" lines)
  set(template "")
  set(minimum "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ \t*|#][^ ]*) (.+)$")
      # A library's first line: its file, then the relation with #MINVER# in it.
      set(inside FALSE)
      if(CMAKE_MATCH_1 STREQUAL library)
        set(inside TRUE)
        set(template "${CMAKE_MATCH_2}")
      endif()
    elseif(inside AND line MATCHES "^ ([A-Za-z0-9_]+)@[^ ]+ ([^ ]+)")
      set(name "${CMAKE_MATCH_1}")
      set(version "${CMAKE_MATCH_2}")
      if(DEFINED used_${name})
        if(minimum STREQUAL "")
          set(minimum "${version}")
        elseif(NOT version STREQUAL minimum)
          trevant_version_later(later "${version}" "${minimum}")
          if(later)
            set(minimum "${version}")
          endif()
        endif()
      endif()
    endif()
  endforeach()
  if(template STREQUAL "")
    return()
  endif()
  if(minimum STREQUAL "")
    string(REPLACE " #MINVER#" "" relation "${template}")
  else()
    string(REPLACE "#MINVER#" "(>= ${minimum})" relation "${template}")
  endif()
  set(${out} "${relation}" PARENT_SCOPE)
endfunction()

# The relation on `package` from its shlibs file (name and so-version from `library`).
function(trevant_relation_from_shlibs out package library)
  set(${out} "${package}" PARENT_SCOPE)
  execute_process(COMMAND dpkg-query --control-path "${package}" shlibs
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT file OR NOT EXISTS "${file}" OR NOT library MATCHES "^(.+)\\.so\\.([0-9]+)$")
    return()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(soversion "${CMAKE_MATCH_2}")
  file(STRINGS "${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${name} ${soversion} (.+)$")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Every name the program holds as a string that could be a function's.
file(STRINGS "${CPACK_TREVANT_PROGRAM}" names REGEX "^[A-Za-z_][A-Za-z0-9_]+$")
foreach(name IN LISTS names)
  set(used_${name} TRUE)
endforeach()

set(depends "")
set(recommends "")
list(LENGTH CPACK_TREVANT_LOADED count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET CPACK_TREVANT_LOADED ${i} library)
  list(GET CPACK_TREVANT_LOADED ${j} field)
  trevant_library_package(package "${library}")
  if(package STREQUAL "")
    message(WARNING "No Debian package found holding ${library}: the .deb will not name it")
    continue()
  endif()
  trevant_relation_from_symbols(relation "${package}" "${library}")
  if(relation STREQUAL "")
    trevant_relation_from_shlibs(relation "${package}" "${library}")
  endif()
  if(field STREQUAL "Recommends")
    list(APPEND recommends "${relation}")
  else()
    list(APPEND depends "${relation}")
  endif()
endforeach()
list(APPEND recommends ${CPACK_TREVANT_RECOMMENDS})
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
