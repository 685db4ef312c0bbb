cmake_minimum_required(VERSION 3.25)
# Compiles every C example of a Markdown page against the SDK headers with
# -Wall -Wextra -Werror: the examples the plug-in guide shows keep building
# and stay free of warnings.
#   cmake -DPAGE=docs/plugins.md -DCC=cc -DINCLUDE=include -DWORK=dir -P compile_doc_examples.cmake
file(READ ${PAGE} text)
file(MAKE_DIRECTORY ${WORK})
set(opening "```c\n")
set(n 0)
while(TRUE)
  # Read by positions, not as a list: the examples are full of semicolons.
  string(FIND "${text}" "${opening}" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR start "${start} + 5")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "```" end)
  string(SUBSTRING "${text}" 0 ${end} code)
  string(SUBSTRING "${text}" ${end} -1 text)
  math(EXPR n "${n} + 1")
  file(WRITE ${WORK}/example${n}.c "${code}")
  execute_process(COMMAND ${CC} -std=c11 -Wall -Wextra -Werror -fPIC -I${INCLUDE} -c ${WORK}/example${n}.c
                          -o ${WORK}/example${n}.o
                  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "example ${n} of ${PAGE} does not compile cleanly:\n${output}${errors}")
  endif()
endwhile()
if(n EQUAL 0)
  message(FATAL_ERROR "no C example in ${PAGE}")
endif()
message(STATUS "${n} examples of ${PAGE} compile without warnings")
