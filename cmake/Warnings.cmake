# Our own code builds with warnings on. They are errors only where the project's own scripts ask
# for it (VELMORA_WERROR, which scripts/test.sh turns on): a user's or a packager's build, with
# whatever compiler and flags it has, never fails on a warning.
option(VELMORA_WERROR "Treat warnings in the project's own code as errors" OFF)

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(VELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 reports a false -Wrestrict inside libstdc++'s string code at -O3 (GCC bug 105329):
    # it stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# A library of the engine: it must not see Qt, so it links nothing but the standard library
# and its sibling engine libraries.
function(velmora_engine_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  velmora_warnings(${name})
endfunction()
