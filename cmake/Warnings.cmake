# Our own code builds with warnings on and treated as errors.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
    -Werror)
endfunction()

# A library of the engine: it must not see Qt, so it links nothing but the standard library
# and its sibling engine libraries.
function(velmora_engine_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  velmora_warnings(${name})
endfunction()
