#!/usr/bin/env python3
"""kwtool's skin commands checked from the outside: the palette of the default base colours
against the documented values, entries of other presets, and the generated bitmaps against the
committed files."""
import os
import subprocess
import sys
import tempfile

DEFAULTS = [
    "WindowBack 0xffffffff", "WindowBackAlt 0xffefefef", "WindowText 0xff000000", "GrayText 0xff505050",
    "DialogBack 0xffeaeaea", "Light 0xffffffff", "Midlight 0xfff8f8f8", "Face 0xffeaeaea", "Shadow 0xff8c8c8c",
    "DarkShadow 0xff2e2e2e", "FaceText 0xff000000", "LinkText 0xff2525e7", "ShadowText 0xff000000",
    "DisabledText 0xff505050", "Caption 0xff4682b4", "CaptionDark 0xff23405a", "CaptionLight 0xff7d9ab4",
    "CaptionText 0xffe1e1e1", "CaptionTextDim 0xffbdbdbd", "Border 0xff8c8c8c", "SelectedText 0xff000000",
    "SelectedBack 0xffa1bcd6", "Focus 0xff77bbff", "HotBack 0xffbbbbbb", "ControlLine 0xff0066cc",
    "Checker1 0xffffffff", "Checker2 0xff8c8c8c",
]


def palette(kwtool, *args):
    out = subprocess.run([kwtool, "palette", *args], check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main():
    kwtool = sys.argv[1]
    failures = 0
    passed = 0

    def check(ok, what):
        nonlocal failures, passed
        if ok:
            passed += 1
        else:
            failures += 1
            print("FAIL:", what)

    lines = palette(kwtool)
    check(lines == ["%d %s" % (i, v) for i, v in enumerate(DEFAULTS)], "default palette:\n" + "\n".join(lines))
    explicit = palette(kwtool, "--face", "0xffeaeaea", "--caption", "4682b4", "--selected", "0xffa1bcd6",
                       "--line", "0xff0066cc")
    check(explicit == lines, "the default base colours given explicitly")

    presets = [
        (["--face", "ff3c3c3c", "--caption", "ff2a2a2a", "--selected", "ff806634"],
         {2: "0xffbcbcbc", 10: "0xffa0a0a0", 23: "0xff484848", 22: "0xffb47500"}),
        (["--face", "ff385576", "--caption", "ff2b73af", "--selected", "ff0c8fd6"],
         {4: "0xff395575", 7: "0xff385576", 3: "0xff505050"}),
    ]
    for args, entries in presets:
        lines = palette(kwtool, *args)
        for index, value in entries.items():
            check(lines[index].split()[2] == value, "%s entry %d: %s" % (args, index, lines[index]))

    bad = subprocess.run([kwtool, "palette", "--face", "xyz"], capture_output=True)
    check(bad.returncode == 2, "a bad colour is refused")

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run([kwtool, "bitmaps", folder], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            name = line.split()[1]
            with open(os.path.join(folder, name), "rb") as a, open(os.path.join(root, name), "rb") as b:
                check(a.read() == b.read(), "bitmap %s equals the committed file" % name)
        check(out.startswith("133 Glyph133.bmp"), "bitmap 133 is generated")
        # The menu bar's and the wizard's strips, the resize page's six mode pictures and the rotate page's picture at
        # their sizes: width, height (the BMP header's two fields).
        sizes = {157: (144, 24), 191: (720, 80), 194: (50, 25), 196: (450, 50),
                 225: (468, 251), 207: (468, 251), 212: (468, 251), 216: (468, 251), 219: (468, 251),
                 221: (468, 251), 223: (419, 288)}
        listed = {int(line.split()[0]): line.split()[1] for line in out.splitlines()}
        for bitmap_id, (width, height) in sizes.items():
            name = listed.get(bitmap_id)
            check(name is not None, "bitmap %d is generated" % bitmap_id)
            if name is None:
                continue
            with open(os.path.join(folder, name), "rb") as f:
                header = f.read(26)
            size = (int.from_bytes(header[18:22], "little", signed=True),
                    int.from_bytes(header[22:26], "little", signed=True))
            check(size == (width, height), "bitmap %d is %dx%d, not %s" % (bitmap_id, width, height, size))

    print("%d passed, %d failed" % (passed, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
