#!/usr/bin/env python3
"""Reads and writes the sound the stand-alone app keeps in its settings file.

The app stores its state block (the "VC2!" header, the XML length, the XML text and a zero
byte) under the "filterState" key, in JUCE's own base64 variant: the byte count, a dot, then
six bits per character, least significant bits first.

    stored_state.py write SETTINGS [XML_TEXT] a JACK device setup and, if given, the sound
    stored_state.py read SETTINGS             prints the stored sound's XML
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def encode(data: bytes) -> str:
    value = int.from_bytes(data, "little")
    count = (len(data) * 8 + 5) // 6
    return f"{len(data)}." + "".join(ALPHABET[(value >> (6 * i)) & 63] for i in range(count))


def decode(text: str) -> bytes:
    size, _, chars = text.partition(".")
    value = sum(ALPHABET.index(c) << (6 * i) for i, c in enumerate(chars))
    return (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def state_block(xml_text: str) -> bytes:
    body = xml_text.encode("utf-8")
    return b"VC2!" + struct.pack("<I", len(body)) + body + b"\0"


def xml_of(block: bytes) -> str:
    assert block[:4] == b"VC2!", "not a state block"
    (length,) = struct.unpack("<I", block[4:8])
    return block[8:8 + length].decode("utf-8")


def write(settings_path: str, xml_text: str = None) -> None:
    root = ElementTree.Element("PROPERTIES")
    setup = ElementTree.SubElement(root, "VALUE", name="audioSetup")
    ElementTree.SubElement(setup, "DEVICESETUP", deviceType="JACK", audioOutputDeviceName="system",
                           audioInputDeviceName="", audioDeviceRate="48000.0", audioDeviceBufferSize="512")
    if xml_text is not None:
        ElementTree.SubElement(root, "VALUE", name="filterState", val=encode(state_block(xml_text)))
    ElementTree.ElementTree(root).write(settings_path, encoding="UTF-8", xml_declaration=True)


def read(settings_path: str) -> str:
    for value in ElementTree.parse(settings_path).getroot().iter("VALUE"):
        if value.get("name") == "filterState":
            return xml_of(decode(value.get("val")))
    raise SystemExit("no stored sound in " + settings_path)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    else:
        print(read(sys.argv[2]))
