# The plug-in bundles as hosts see them: the choices and switches of the LV2 description, made by
# velthari-bundle-extras.
set(VELTHARI_FACTORY_DIR "${PROJECT_SOURCE_DIR}/presets/factory")

# A processor fills the user's preset folder when it first creates it; the tool's processors
# keep to a home folder of the build.
set(velthari_bundle_extras
    "${CMAKE_COMMAND}" -E env --unset=XDG_DOCUMENTS_DIR --unset=XDG_CONFIG_HOME
    "HOME=${PROJECT_BINARY_DIR}/bundle-extras-home" "$<TARGET_FILE:velthari-bundle-extras>")

# The framework's helper writes the bundle's .ttl files after every link; this runs after it.
add_dependencies(Velthari_LV2 velthari-bundle-extras)
add_custom_command(TARGET Velthari_LV2 POST_BUILD
    COMMAND ${velthari_bundle_extras} lv2 "$<TARGET_FILE_DIR:Velthari_LV2>"
    VERBATIM)
