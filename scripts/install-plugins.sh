#!/usr/bin/env bash
# Copies the built VST3 and LV2 bundles into the user's plug-in folders (~/.vst3, ~/.lv2),
# where Linux DAWs look for them. Run ./run.sh or ./test.sh first to build them.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

artefacts="$VELTHARI_BUILD_DIR/Velthari_artefacts/Release"
vst3="$artefacts/VST3/Velthari.vst3"
lv2="$artefacts/LV2/Velthari.lv2"
[ -d "$vst3" ] && [ -d "$lv2" ] || fail "no plug-in bundles in $artefacts: build first with ./run.sh or ./test.sh"

install_bundle() { # bundle, destination folder
    mkdir -p "$2"
    rm -rf "$2/$(basename "$1")"
    cp -R "$1" "$2/"
    echo "velthari: installed $2/$(basename "$1")"
}

install_bundle "$vst3" "$HOME/.vst3"
install_bundle "$lv2" "$HOME/.lv2"
