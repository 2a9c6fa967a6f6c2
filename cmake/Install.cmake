# Installation and the two Debian packages:
#   varguna      the window program, its desktop entry, theme icons, AppStream metadata and
#                manual page (install component "varguna", built with the GUI);
#   varguna-cli  the command-line companion and its manual page, with no Qt at all (component
#                "cli").
# Each package carries its own usr/share/doc/<package>/ with the copyright and changelog.gz.

set(VARGUNA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VARGUNA_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)
set(VARGUNA_DOC_FILES)

# varguna_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian wants it (best compression,
# no name or time stamp inside, so the same source gives the same bytes).
function(varguna_gzip source output)
    string(REGEX REPLACE "\\.gz$" "" copy ${output})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND gzip -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing ${output}"
        VERBATIM)
    set(VARGUNA_DOC_FILES ${VARGUNA_DOC_FILES} ${output} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${VARGUNA_PACKAGING_BINARY_DIR})
varguna_gzip(${VARGUNA_PACKAGING_DIR}/changelog ${VARGUNA_PACKAGING_BINARY_DIR}/changelog.gz)
varguna_gzip(${VARGUNA_PACKAGING_DIR}/varguna-cli.1 ${VARGUNA_PACKAGING_BINARY_DIR}/varguna-cli.1.gz)
if(VARGUNA_GUI)
    varguna_gzip(${VARGUNA_PACKAGING_DIR}/varguna.1 ${VARGUNA_PACKAGING_BINARY_DIR}/varguna.1.gz)
endif()

# The copyright file: a machine-readable header, then the end-user agreement the program shows,
# which is its licence.
set(VARGUNA_COPYRIGHT ${VARGUNA_PACKAGING_BINARY_DIR}/copyright)
add_custom_command(
    OUTPUT ${VARGUNA_COPYRIGHT}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${VARGUNA_PACKAGING_DIR}/copyright.in
            -DAGREEMENT=${PROJECT_SOURCE_DIR}/resources/text/agreement.txt
            -DOUTPUT=${VARGUNA_COPYRIGHT} -P ${PROJECT_SOURCE_DIR}/cmake/MakeCopyright.cmake
    DEPENDS ${VARGUNA_PACKAGING_DIR}/copyright.in ${PROJECT_SOURCE_DIR}/resources/text/agreement.txt
            ${PROJECT_SOURCE_DIR}/cmake/MakeCopyright.cmake
    COMMENT "Debian copyright file"
    VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${VARGUNA_DOC_FILES} ${VARGUNA_COPYRIGHT})

# varguna_install_doc(COMPONENT PACKAGE): the package's copyright and changelog.
function(varguna_install_doc component package)
    install(FILES ${VARGUNA_COPYRIGHT} ${VARGUNA_PACKAGING_BINARY_DIR}/changelog.gz
            DESTINATION share/doc/${package} COMPONENT ${component})
endfunction()

if(TARGET varguna-cli)
    install(TARGETS varguna-cli RUNTIME DESTINATION bin COMPONENT cli)
    install(FILES ${VARGUNA_PACKAGING_BINARY_DIR}/varguna-cli.1.gz DESTINATION share/man/man1
            COMPONENT cli)
    varguna_install_doc(cli varguna-cli)
endif()

if(VARGUNA_GUI AND TARGET varguna)
    install(TARGETS varguna RUNTIME DESTINATION bin COMPONENT varguna)
    install(FILES ${VARGUNA_PACKAGING_BINARY_DIR}/varguna.1.gz DESTINATION share/man/man1
            COMPONENT varguna)
    install(FILES ${VARGUNA_PACKAGING_DIR}/varguna.desktop DESTINATION share/applications
            COMPONENT varguna)
    # AppStream wants the installed file named after the component id.
    install(FILES ${VARGUNA_PACKAGING_DIR}/varguna.metainfo.xml DESTINATION share/metainfo
            RENAME ru.varguna.varguna.metainfo.xml COMPONENT varguna)
    # The program's icon, drawn at each size of the icon theme by the build step that draws ICON0
    # (resources/).
    install(DIRECTORY ${VARGUNA_ICON_THEME_DIR}/ DESTINATION share/icons/hicolor
            COMPONENT varguna)
    varguna_install_doc(varguna varguna)
endif()

# --- Debian packages (cpack --config build/CPackConfig.cmake) ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varguna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varguna developers <dev@varguna.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lorventa.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the packages create are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(VARGUNA_GUI)
    list(PREPEND CPACK_COMPONENTS_ALL varguna)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE varguna)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the binaries themselves: in a cross build from the target's
# libraries of the cross compiler's tree, when cpack runs (cmake/CrossDebDepends.cmake).
if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CrossDebDepends.cmake)
    set(CPACK_VARGUNA_CROSS_PROGRAM ${PROJECT_BINARY_DIR}/src/cli/varguna-cli)
    list(GET CMAKE_FIND_ROOT_PATH 0 cross_root)
    set(CPACK_VARGUNA_CROSS_LIBRARY_DIR ${cross_root}/lib)
    set(CPACK_VARGUNA_CROSS_WORK_DIR ${PROJECT_BINARY_DIR}/cross-shlibdeps)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_DEBIAN_VARGUNA_PACKAGE_NAME varguna)
set(CPACK_DEBIAN_VARGUNA_PACKAGE_SECTION x11)
# The windows are laid out for the Windows-metric fonts of fonts-wine; Palatino's stand-in
# comes from fonts-urw-base35.
set(CPACK_DEBIAN_VARGUNA_PACKAGE_DEPENDS "fonts-wine")
set(CPACK_DEBIAN_VARGUNA_PACKAGE_RECOMMENDS "fonts-urw-base35, qt6-translations-l10n")
set(CPACK_DEBIAN_VARGUNA_PACKAGE_SUGGESTS "varguna-cli")
string(CONCAT CPACK_DEBIAN_VARGUNA_DESCRIPTION
    "boiler power and hot-water tank sizing for a small house\n"
    "Варгуна is a Russian-language desktop calculator for the heating design of a\n"
    "small house. From the heated area, the climatic region, the insulation, an\n"
    "extra heat-exchange power and the number of hot-water consumers it computes\n"
    "the boiler power and the hot-water tank volume, and lists the boilers of its\n"
    "built-in catalogue that suit that power.\n"
    "\n"
    "The same calculation without a window is in the package varguna-cli.\n")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME varguna-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
    "boiler power and tank sizing from the command line\n"
    "varguna-cli is the command-line companion of the heating calculator Варгуна:\n"
    "it runs the very same load calculation, power band and boiler catalogue\n"
    "search without a window or a display, for one house, for every house of a\n"
    "CSV table, or for one house under all region and insulation choices. It\n"
    "prints text, CSV or JSON.\n")

include(CPack)
