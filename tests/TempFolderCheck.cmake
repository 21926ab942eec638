# ctest -P script: MODE=reset empties the tests' temporary folder before the tests, MODE=check
# fails when a test left anything in it.
if(MODE STREQUAL "reset")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
else()
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*" "${DIR}/.*")
  if(left)
    string(REPLACE ";" ", " names "${left}")
    message(FATAL_ERROR "tests left these in ${DIR}: ${names}")
  endif()
endif()
