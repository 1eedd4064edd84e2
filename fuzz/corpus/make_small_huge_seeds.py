#!/usr/bin/env python3
"""Writes the small files that declare huge pictures (tests/picturefile/SmallHugeFiles.h, where they are kept as hex)
into the corpora of the TIFF and JPEG 2000 fuzz targets, and TIFF variants whose size fits the pixel budget, so that
the rules on the strips' bytes get seeds too (run from anywhere). The flat JPEG 2000 stream has no such variant: it
would be a valid picture of a gigabyte, which the corpus replay decodes without the fuzz build's cap."""

import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, '..', '..', 'tests', 'picturefile', 'SmallHugeFiles.h')


def tiff_sized(data, side):
    """The little-endian TIFF with ImageWidth and ImageLength of its first directory set to side."""
    data = bytearray(data)
    directory = struct.unpack_from('<I', data, 4)[0]
    for i in range(struct.unpack_from('<H', data, directory)[0]):
        entry = directory + 2 + 12 * i
        if struct.unpack_from('<H', data, entry)[0] in (256, 257):
            struct.pack_into('<I', data, entry + 8, side)
    return bytes(data)


def main():
    with open(SOURCE) as f:
        text = f.read()

    def constant(name):
        literal = re.search(name + r' =\s*((?:"[0-9a-f]*"\s*)+);', text).group(1)
        return bytes.fromhex(''.join(re.findall(r'"([0-9a-f]*)"', literal)))

    fax, jpeg, flat = constant('kFaxTiff'), constant('kJpegTiff'), constant('kFlatJ2k')
    seeds = {('tiff', 'no_data_fax.tif'): fax, ('tiff', 'no_data_jpeg.tif'): jpeg,
             ('tiff', 'no_data_fax_8192.tif'): tiff_sized(fax, 8192),
             ('tiff', 'no_data_jpeg_8192.tif'): tiff_sized(jpeg, 8192),
             ('jpeg2000', 'flat.j2k'): flat}
    for (folder, name), data in seeds.items():
        with open(os.path.join(HERE, folder, name), 'wb') as f:
            f.write(data)
        print('%s/%s: %d bytes' % (folder, name, len(data)))


if __name__ == '__main__':
    main()
