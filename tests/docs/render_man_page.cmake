# Renders PAGE with MAN at 80 columns with every groff warning (-ww); fails on any message or
# on a page that renders to almost nothing.
set(ENV{MANWIDTH} 80)
execute_process(COMMAND ${MAN} -l --warnings=w ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "${PAGE}: man exited with ${status}:\n${messages}")
endif()
string(LENGTH "${text}" length)
if(length LESS 1000)
  message(FATAL_ERROR "${PAGE}: the page renders to only ${length} characters")
endif()
