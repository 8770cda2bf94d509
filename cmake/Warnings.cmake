# Our own code builds with every warning as an error; third-party headers are
# included as system headers so their warnings do not count.
function(citybus_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
