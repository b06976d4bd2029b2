# The checksums of the files the example builder wrote.
#   record: writes each file's SHA-256 into CHECKSUMS and leaves the files read-only, so that a
#           run that opens one directly cannot change it;
#   verify: stops with a message when a file differs from its recorded checksum.
#   cmake -DMODE=record|verify -DCHECKSUMS=<list file> "-DFILES=<file;...>" -P checksums.cmake
# (or include()d with the three variables set, as the install does).
if(MODE STREQUAL "record")
  set(lines "")
  foreach(path IN LISTS FILES)
    file(SHA256 "${path}" sum)
    string(APPEND lines "${sum}  ${path}\n")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  endforeach()
  file(WRITE "${CHECKSUMS}" "${lines}")
elseif(MODE STREQUAL "verify")
  if(NOT EXISTS "${CHECKSUMS}")
    message(FATAL_ERROR "No checksums of the example projects were recorded (${CHECKSUMS}): build the kvexamples target first.")
  endif()
  file(STRINGS "${CHECKSUMS}" lines)
  foreach(path IN LISTS FILES)
    set(recorded "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([0-9a-f]+)  (.*)$" AND CMAKE_MATCH_2 STREQUAL path)
        set(recorded "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(EXISTS "${path}")
      file(SHA256 "${path}" sum)
    else()
      set(sum "")
    endif()
    if(recorded STREQUAL "" OR NOT sum STREQUAL recorded)
      message(FATAL_ERROR "The example project ${path} is not the file the build made (its checksum differs "
                          "from the one recorded in ${CHECKSUMS}); the install stops. Remove it and build "
                          "again to make it anew.")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "checksums.cmake: MODE must be record or verify")
endif()
