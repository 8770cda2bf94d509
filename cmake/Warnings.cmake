# Our own code builds with every warning as an error; third-party headers are
# included as system headers so their warnings do not count.
function(citybus_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::string and std::vector copies inlined at -O2 as out
    # of bounds (its known false positives); they are not errors of ours.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()
