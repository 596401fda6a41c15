#!/usr/bin/env bash
# Checks of the built Debian package, one per call:
#   package_test.sh Contents|DesktopEntry|Lintian DEB_FILE FACTORY_PRESET_FOLDER VERSION
set -euo pipefail

check="$1" deb="$2" factory="$3" version="$4"
[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expect_file() { # path inside the package, test option (-f file, -x executable)
    [ "${2:--f}" "$unpacked$1" ] || fail "missing or wrong kind: $1"
}

contents() {
    [ "$(dpkg-deb -f "$deb" Package)" = velthari ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
    [ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
    [ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "no dependencies on the shared libraries the programs use"

    expect_file /usr/bin/velthari -x
    expect_file /usr/bin/velthari-render -x
    expect_file /usr/share/man/man1/velthari.1.gz
    expect_file /usr/share/man/man1/velthari-render.1.gz
    expect_file /usr/share/applications/velthari.desktop
    expect_file /usr/share/icons/hicolor/scalable/apps/velthari.svg
    expect_file /usr/share/doc/velthari/README.md
    expect_file /usr/share/doc/velthari/copyright
    expect_file /usr/share/doc/velthari/changelog.gz
    for ttl in manifest dsp ui presets; do
        expect_file "/usr/lib/lv2/Velthari.lv2/$ttl.ttl"
    done
    expect_file /usr/lib/lv2/Velthari.lv2/libVelthari.so
    expect_file /usr/lib/vst3/Velthari.vst3/Contents/x86_64-linux/Velthari.so

    # One VST3 preset per factory preset, in its category folder.
    local preset relative
    while IFS= read -r -d '' preset; do
        relative="${preset#"$factory"/}"
        expect_file "/usr/share/vst3/presets/Velthari/Velthari/${relative%.preset}.vstpreset"
    done < <(find "$factory" -name '*.preset' -print0)
    [ "$(find "$unpacked/usr/share/vst3/presets" -name '*.vstpreset' | wc -l)" = \
      "$(find "$factory" -name '*.preset' | wc -l)" ] || fail "VST3 presets that are not factory presets"

    # Everything lies below /usr, and the programs are stripped.
    [ "$(ls "$unpacked")" = usr ] || fail "files outside /usr: $(ls "$unpacked")"
    if file "$unpacked/usr/bin/velthari" | grep -q "not stripped"; then
        fail "the app is not stripped"
    fi
}

desktop_entry() {
    local entry="$unpacked/usr/share/applications/velthari.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate"
    local command icon
    command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    expect_file "/usr/bin/$command" -x
    expect_file "/usr/share/icons/hicolor/scalable/apps/$icon.svg"
}

lintian_check() {
    # Errors fail; warnings and notes are printed for the reader.
    lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"
}

case "$check" in
    Contents) contents ;;
    DesktopEntry) desktop_entry ;;
    Lintian) lintian_check ;;
    *) echo "unknown check: $check"; exit 2 ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "package check $check passed"
