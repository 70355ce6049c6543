# cmake -DFILE=<program> -DCEILING=<bytes> -P check_size.cmake: fails when the program is larger.
file(SIZE "${FILE}" size)
if(size GREATER CEILING)
  message(FATAL_ERROR "${FILE} has ${size} bytes, more than the ${CEILING} allowed")
endif()
message(STATUS "${FILE}: ${size} bytes (at most ${CEILING})")
