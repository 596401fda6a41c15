# Script mode: writes a C++ file holding every factory preset below PRESET_DIR, with its path
# relative to PRESET_DIR, as the arrays declared in source/presets/FactoryPresetData.h.
#   cmake -DPRESET_DIR=... -DOUTPUT=... -P EmbedFactoryPresets.cmake
file(GLOB_RECURSE presets RELATIVE "${PRESET_DIR}" "${PRESET_DIR}/*.preset")
list(SORT presets)

set(arrays "")
set(entries "")
set(index 0)
foreach(preset IN LISTS presets)
    file(READ "${PRESET_DIR}/${preset}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "    const unsigned char preset${index}[] = { ${bytes} };\n")
    string(APPEND entries "    { \"${preset}\", preset${index}, ${size} },\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.tmp"
"// Generated from the factory presets at build time; do not edit.
#include \"presets/FactoryPresetData.h\"

namespace
{
${arrays}
    const FactoryPresetData::Entry allEntries[] = {
${entries}        { nullptr, nullptr, 0 }
    };
}

namespace FactoryPresetData
{
    const Entry* const entries = allEntries;
    const int numEntries = ${index};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
