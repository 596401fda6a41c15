# The plug-in bundles as hosts see them: the choices and switches of the LV2 description, and the
# factory library as LV2 and VST3 presets, made by velthari-bundle-extras from the same preset
# files the build embeds.
set(VELTHARI_FACTORY_DIR "${PROJECT_SOURCE_DIR}/presets/factory")
set(VELTHARI_VST3_PRESETS_DIR "${PROJECT_BINARY_DIR}/vst3-presets")

# A processor fills the user's preset folder when it first creates it; the tool's processors
# keep to a home folder of the build.
set(velthari_bundle_extras
    "${CMAKE_COMMAND}" -E env --unset=XDG_DOCUMENTS_DIR --unset=XDG_CONFIG_HOME
    "HOME=${PROJECT_BINARY_DIR}/bundle-extras-home" "$<TARGET_FILE:velthari-bundle-extras>")

# The framework's helper writes the bundle's .ttl files after every link; this runs after it.
add_dependencies(Velthari_LV2 velthari-bundle-extras)
add_custom_command(TARGET Velthari_LV2 POST_BUILD
    COMMAND ${velthari_bundle_extras} lv2 "$<TARGET_FILE_DIR:Velthari_LV2>" "${VELTHARI_FACTORY_DIR}"
    VERBATIM)

add_custom_command(OUTPUT "${VELTHARI_VST3_PRESETS_DIR}/written.stamp"
    COMMAND ${velthari_bundle_extras} vst3 "${VELTHARI_VST3_PRESETS_DIR}" "${VELTHARI_FACTORY_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${VELTHARI_VST3_PRESETS_DIR}/written.stamp"
    DEPENDS velthari-bundle-extras ${VELTHARI_FACTORY_PRESETS}
    COMMENT "Writing the factory library as VST3 presets"
    VERBATIM)
add_custom_target(velthari_vst3_presets ALL DEPENDS "${VELTHARI_VST3_PRESETS_DIR}/written.stamp")
