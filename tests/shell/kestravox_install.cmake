# Installs the build into a fresh prefix and runs the installed program through its bin/ link,
# checks that the example projects are there, then runs it with its resource file damaged,
# missing, and with a damaged Info.plist.
#   -DBUILD_DIR=<build folder> -DPREFIX=<install prefix> -DEXPECT_OUT=<regex of the banner>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()

set(program "${PREFIX}/bin/kestravox")
if(NOT IS_SYMLINK "${program}")
  message(FATAL_ERROR "${program} is not a link into the installed bundle")
endif()
set(run "${CMAKE_CURRENT_LIST_DIR}/kestravox_run.cmake")
function(check args code out err)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${program} -DARGS=${args} -DEXPECT_CODE=${code}
                          "-DEXPECT_OUT=${out}" "-DEXPECT_ERR=${err}" -P "${run}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${output}")
  endif()
endfunction()

check(--version 0 "${EXPECT_OUT}" "")

set(resources "${PREFIX}/lib/kestravox/Resources")
foreach(example Welcome.kv45 ._Welcome.kv45)
  if(NOT EXISTS "${resources}/Examples/${example}")
    message(FATAL_ERROR "the install holds no ${resources}/Examples/${example}")
  endif()
endforeach()

file(WRITE "${resources}/Kestravox.rsrc" "damaged")
check(--headless 1 "^$" "Kestravox cannot start: its resource file .*Kestravox.rsrc is damaged")
file(REMOVE "${resources}/Kestravox.rsrc")
check(--headless 1 "^$" "Kestravox cannot start: its resource file .*Kestravox.rsrc is missing")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" OUTPUT_QUIET)
file(WRITE "${resources}/Info.plist" "<plist><dict><key>CFBundleName</key>")
check(--headless 1 "^$" "Kestravox cannot start: .*Info.plist is damaged")
file(REMOVE_RECURSE "${PREFIX}")
