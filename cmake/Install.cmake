# Installation and the Debian package: the program and its command-line companion in bin/, the
# desktop entry, the program icon and the AppStream metadata under share/.

set(VARGUNA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET varguna-cli)
    install(TARGETS varguna-cli RUNTIME DESTINATION bin)
endif()

if(VARGUNA_GUI AND TARGET varguna)
    install(TARGETS varguna RUNTIME DESTINATION bin)
    install(FILES ${VARGUNA_PACKAGING_DIR}/varguna.desktop DESTINATION share/applications)
    # AppStream wants the installed file named after the component id.
    install(FILES ${VARGUNA_PACKAGING_DIR}/varguna.metainfo.xml DESTINATION share/metainfo
            RENAME ru.varguna.varguna.metainfo.xml)
    # The icon is the program's own "ICON0", as drawn for its resources at build time.
    install(FILES ${PROJECT_BINARY_DIR}/resources/pictures/ICON0.png
            DESTINATION share/icons/hicolor/32x32/apps RENAME varguna.png)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varguna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "boiler power and hot-water tank sizing for a house")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Варгуна computes the heating boiler power and the hot-water tank volume of a house from "
    "its heated area, climatic region, insulation, extra heat-exchange power and number of "
    "hot-water consumers, and lists the boilers of its built-in catalogue that suit that power. "
    "varguna-cli runs the same calculation from the command line, also over CSV files.")
set(CPACK_PACKAGE_CONTACT "Varguna maintainers <maintainers@varguna.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Stated rather than worked out with dpkg-shlibdeps, which needs dpkg-dev on the building machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
if(VARGUNA_GUI)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4)")
endif()
# The fonts whose metrics the windows are drawn for; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-urw-base35")

include(CPack)
