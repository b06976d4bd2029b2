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
# The examples installed are the files the build made, as it recorded them.
set(checksums "${BUILD_DIR}/examples/Welcome.sha256")
file(READ "${checksums}" recorded)
foreach(example Welcome.kv45 ._Welcome.kv45)
  if(NOT EXISTS "${resources}/Examples/${example}")
    message(FATAL_ERROR "the install holds no ${resources}/Examples/${example}")
  endif()
  file(SHA256 "${resources}/Examples/${example}" sum)
  if(NOT recorded MATCHES "${sum}  [^\n]*/${example}\n")
    message(FATAL_ERROR "the installed ${example} is not the file the build recorded in ${checksums}")
  endif()
endforeach()

# An example that differs from its recorded checksum stops the install with a message (here the
# record is made to differ, and put back).
string(REGEX REPLACE "^[0-9a-f]+" "0000000000000000000000000000000000000000000000000000000000000000" wrong "${recorded}")
file(WRITE "${checksums}" "${wrong}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
file(WRITE "${checksums}" "${recorded}")
string(REGEX REPLACE "[ \n]+" " " err "${err}")  # the message comes wrapped
if(code EQUAL 0 OR NOT err MATCHES "Welcome.kv45 is not the file the build made")
  message(FATAL_ERROR "a changed example was installed without a word (status ${code}): ${err}")
endif()

file(WRITE "${resources}/Kestravox.rsrc" "damaged")
check(--headless 1 "^$" "Kestravox cannot start: its resource file .*Kestravox.rsrc is damaged")
file(REMOVE "${resources}/Kestravox.rsrc")
check(--headless 1 "^$" "Kestravox cannot start: its resource file .*Kestravox.rsrc is missing")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" OUTPUT_QUIET)
file(WRITE "${resources}/Info.plist" "<plist><dict><key>CFBundleName</key>")
check(--headless 1 "^$" "Kestravox cannot start: .*Info.plist is damaged")
file(REMOVE_RECURSE "${PREFIX}")
