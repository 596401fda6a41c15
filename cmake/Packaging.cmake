# Installation into /usr and the Debian package built from it: "cpack" in the build folder
# writes package/velthari_<version>_<architecture>.deb with the stand-alone app and its menu
# entry, velthari-render, the LV2 and VST3 plug-ins with their presets, and the documentation.
include(GNUInstallDirs)

set(VELTHARI_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(velthari_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/velthari")
get_target_property(velthari_lv2_bundle Velthari_LV2 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property(velthari_vst3_bundle Velthari_VST3 JUCE_PLUGIN_ARTEFACT_FILE)

# Manual pages and the changelog go into the package compressed, as Debian expects.
set(velthari_compressed_docs)
foreach(source IN ITEMS velthari.1 velthari-render.1 changelog)
    set(compressed "${PROJECT_BINARY_DIR}/packaging/${source}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${VELTHARI_PACKAGING_DIR}/${source}" "${PROJECT_BINARY_DIR}/packaging/${source}"
        COMMAND gzip -9 -n -f "${PROJECT_BINARY_DIR}/packaging/${source}"
        DEPENDS "${VELTHARI_PACKAGING_DIR}/${source}"
        VERBATIM)
    list(APPEND velthari_compressed_docs "${compressed}")
endforeach()
add_custom_target(velthari_compressed_docs ALL DEPENDS ${velthari_compressed_docs})

install(PROGRAMS "$<TARGET_FILE:Velthari_Standalone>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME velthari)
install(TARGETS velthari-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_BINARY_DIR}/packaging/velthari.1.gz" "${PROJECT_BINARY_DIR}/packaging/velthari-render.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${VELTHARI_PACKAGING_DIR}/velthari.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${VELTHARI_PACKAGING_DIR}/velthari.svg" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps")

# The system plug-in folders that Linux hosts search.
install(DIRECTORY "${velthari_lv2_bundle}" DESTINATION lib/lv2)
install(DIRECTORY "${velthari_vst3_bundle}" DESTINATION lib/vst3)
install(DIRECTORY "${VELTHARI_VST3_PRESETS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/vst3/presets/Velthari/Velthari"
        FILES_MATCHING PATTERN "*.vstpreset")

# "cpack" (CPACK_STRIP_FILES) strips what install(TARGETS) installs; the app and the plug-in
# binaries come from the framework's own folders and are stripped here.
set(velthari_binaries_to_strip
    "${CMAKE_INSTALL_BINDIR}/velthari"
    "lib/lv2/Velthari.lv2/$<TARGET_FILE_NAME:Velthari_LV2>"
    "lib/vst3/Velthari.vst3/Contents/${JUCE_TARGET_ARCHITECTURE}-linux/$<TARGET_FILE_NAME:Velthari_VST3>")
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(binary IN ITEMS ${velthari_binaries_to_strip})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${VELTHARI_PACKAGING_DIR}/copyright"
              "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
        DESTINATION "${velthari_doc_dir}")

if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE VELTHARI_DEB_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELTHARI_DEB_ARCHITECTURE)
    set(VELTHARI_DEB_ARCHITECTURE amd64)
endif()
set(VELTHARI_DEB_FILE "${PROJECT_BINARY_DIR}/package/velthari_${PROJECT_VERSION}_${VELTHARI_DEB_ARCHITECTURE}.deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velthari)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Velthari Developers <dev@velthari.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polyphonic software synthesiser, stand-alone and as LV2/VST3 plug-ins")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Velthari has eight voices of two engines with three anti-aliased oscillators"
    "and coloured noise each, two state-variable filters, an amplitude envelope and"
    "glide. Three LFOs and two modulation envelopes drive a modulation matrix, and"
    "an effect section runs delay, reverb, distortion, chorus, phaser and"
    "bit-crusher."
    ""
    "This package holds the stand-alone app with a menu entry, the command-line"
    "renderer velthari-render, and the LV2 and VST3 plug-ins with the factory"
    "sounds as host presets.")
set(CPACK_DEBIAN_FILE_NAME "velthari_${PROJECT_VERSION}_${VELTHARI_DEB_ARCHITECTURE}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${VELTHARI_DEB_ARCHITECTURE}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velthari.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
