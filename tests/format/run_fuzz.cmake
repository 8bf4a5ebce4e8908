# Builds the reader's fuzz target with clang (the main build may use another
# compiler) and runs it for a bounded time from the seed corpus.
# Variables: SOURCES (;-list), INCLUDE_DIR, SEED_CORPUS, WORK_DIR, SECONDS.
set(clang_candidates /usr/bin/clang++ /usr/bin/clang++-14)
set(CLANGXX "")
foreach(c IN LISTS clang_candidates)
  if(EXISTS ${c})
    set(CLANGXX ${c})
    break()
  endif()
endforeach()
if(NOT CLANGXX)
  message(FATAL_ERROR "clang++ not found (looked for ${clang_candidates}): install clang and libclang-rt-14-dev to run the fuzz test")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)
string(REPLACE "," ";" SOURCES "${SOURCES}")
execute_process(
  COMMAND ${CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
          -I${INCLUDE_DIR} ${SOURCES} -o ${WORK_DIR}/fuzz_reader
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz target with ${CLANGXX} failed (${rc}):\n${out}\n${err}")
endif()

file(GLOB seeds ${SEED_CORPUS}/*)
list(LENGTH seeds nseeds)
if(nseeds EQUAL 0)
  message(FATAL_ERROR "no seed files in ${SEED_CORPUS}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
          ${WORK_DIR}/fuzz_reader -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=70000
          -print_final_stats=1 -artifact_prefix=${WORK_DIR}/artifacts/
          ${WORK_DIR}/corpus ${SEED_CORPUS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second" done "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzing found a fault (exit ${rc}); inputs in ${WORK_DIR}/artifacts\n${err}")
endif()
if(NOT done)
  message(FATAL_ERROR "the fuzzer did not report its runs:\n${err}")
endif()
message(STATUS "fuzz_reader: ${done}s from ${nseeds} seeds; ${runs}")
