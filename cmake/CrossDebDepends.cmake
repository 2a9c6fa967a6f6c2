# Read by cpack in a cross build (CPACK_PROJECT_CONFIG_FILE): the companion's library
# dependencies for the target processor. dpkg-shlibdeps reads the target's libraries from the
# cross compiler's tree, whose shlibs name the target's packages qualified by architecture
# ("libc6:arm64 (>= 2.36)") or the cross package itself ("libgcc-s1-arm64-cross (>= 4.5)");
# inside a package of that architecture the plain names mean the target's own packages.
if(NOT CPACK_VARGUNA_CROSS_PROGRAM OR DEFINED CPACK_DEBIAN_CLI_PACKAGE_DEPENDS)
    return()
endif()
set(work ${CPACK_VARGUNA_CROSS_WORK_DIR})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control
     "Source: varguna\n\nPackage: varguna-cli\nArchitecture: ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}\n")
execute_process(
    COMMAND dpkg-shlibdeps -O -l${CPACK_VARGUNA_CROSS_LIBRARY_DIR} ${CPACK_VARGUNA_CROSS_PROGRAM}
    WORKING_DIRECTORY ${work}
    OUTPUT_VARIABLE shlibs
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT shlibs MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps could not work out the dependencies: ${errors}")
endif()
string(REPLACE ":${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}" "" depends "${CMAKE_MATCH_1}")
string(REPLACE "-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}-cross" "" depends "${depends}")
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "${depends}")
