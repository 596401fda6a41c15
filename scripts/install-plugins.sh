#!/usr/bin/env bash
# Copies the built VST3 and LV2 bundles into the user's plug-in folders (~/.vst3, ~/.lv2), where
# Linux DAWs look for them, and the factory sounds as VST3 presets into ~/.vst3/presets (the LV2
# bundle carries its own). Run ./run.sh or ./test.sh first to build them. For a system-wide
# install use the Debian package instead (see README).
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

artefacts="$VELTHARI_BUILD_DIR/Velthari_artefacts/Release"
vst3="$artefacts/VST3/Velthari.vst3"
lv2="$artefacts/LV2/Velthari.lv2"
vst3_presets="$VELTHARI_BUILD_DIR/vst3-presets"
[ -d "$vst3" ] && [ -d "$lv2" ] && [ -d "$vst3_presets" ] \
    || fail "no plug-in bundles in $artefacts: build first with ./run.sh or ./test.sh"

install_folder() { # folder, destination folder
    mkdir -p "$2"
    rm -rf "${2:?}/$(basename "$1")"
    cp -R "$1" "$2/"
    echo "velthari: installed $2/$(basename "$1")"
}

install_folder "$vst3" "$HOME/.vst3"
install_folder "$lv2" "$HOME/.lv2"

# VST3 presets live in presets/<company>/<plug-in>; only the factory files are replaced.
preset_folder="$HOME/.vst3/presets/Velthari/Velthari"
mkdir -p "$preset_folder"
(cd "$vst3_presets" && find . -name '*.vstpreset' -exec cp --parents {} "$preset_folder/" \;)
echo "velthari: installed the factory presets into $preset_folder"
