# Runs the executable headless twice and checks the screenshot: a PNG of the
# whole visible area, the same bytes both times.
# cmake -DVERDALIS=<exe> -DOUT=<dir> -P smoke_test.cmake
foreach(run 1 2)
  execute_process(
    COMMAND ${VERDALIS} --headless --frames 40 --data-dir ${OUT}/smoke-data
            --shot ${OUT}/smoke-${run}.png
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}): ${err}")
  endif()
endforeach()
file(READ ${OUT}/smoke-1.png head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 magic)
string(SUBSTRING "${head}" 32 16 size)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "not a PNG: ${magic}")
endif()
if(NOT size STREQUAL "0000028000000460")
  message(FATAL_ERROR "expected 640 x 1120, got header ${size}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/smoke-1.png ${OUT}/smoke-2.png
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs gave different screenshots")
endif()
