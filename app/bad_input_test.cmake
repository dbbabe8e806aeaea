# Bad arguments and scripts: each must end the executable with a non-zero
# exit and a message, never a crash.
# cmake -DVERDALIS=<exe> -DOUT=<dir> -P bad_input_test.cmake
file(WRITE ${OUT}/bad-json.json "[{\"frames\": 2},")
file(WRITE ${OUT}/bad-step.json "[{\"frames\": 2}, {\"jump\": true}]")
file(WRITE ${OUT}/bad-touch.json "[{\"touch\": {\"id\": 0, \"phase\": \"hover\", \"x\": 1, \"y\": 1}}]")
file(WRITE ${OUT}/bad-shot.json "[{\"frames\": 1}, {\"shot\": \"${OUT}/no/such/dir/x.png\"}]")
file(WRITE ${OUT}/bad-settings.json "{\"profile\": \"amiga\"}")
# Arguments of one case are separated by '|'.
set(cases
  "--frames|ten"
  "--tap|1,2"
  "--frames|3|--tap|1,2@4"
  "--bogus"
  "--seed|-1"
  "--headless|--profile|amiga"
  "--headless|--set|nokey=1"
  "--headless|--settings|${OUT}/bad-settings.json"
  "--headless|--settings|${OUT}/missing.json"
  "--script|${OUT}/missing.json"
  "--script|${OUT}/bad-json.json"
  "--script|${OUT}/bad-step.json"
  "--script|${OUT}/bad-touch.json"
  "--script|${OUT}/bad-shot.json"
  "--headless|--shot|${OUT}/no/such/dir/x.png"
  "--headless|--set|assets_dir=${OUT}/no-assets")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" args "${case}")
  string(REPLACE "|" " " shown "${case}")
  execute_process(COMMAND ${VERDALIS} ${args} --data-dir ${OUT}/bad-input-data
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$" OR rc GREATER 125)
    message(FATAL_ERROR "verdalis ${shown}: expected an error exit, got ${rc}")
  endif()
  if(NOT err MATCHES "^verdalis: ")
    message(FATAL_ERROR "verdalis ${shown}: no message (stderr: ${err})")
  endif()
endforeach()
