#!/usr/bin/env python3
"""Writes the small files that declare huge pictures (tests/picturefile/SmallHugeFiles.h, where they are kept as hex)
into the corpora of the TIFF and JPEG 2000 fuzz targets (run from anywhere)."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, '..', '..', 'tests', 'picturefile', 'SmallHugeFiles.h')
SEEDS = {'kFaxTiff': ('tiff', 'no_data_fax.tif'), 'kJpegTiff': ('tiff', 'no_data_jpeg.tif'),
         'kFlatJ2k': ('jpeg2000', 'flat.j2k')}


def main():
    with open(SOURCE) as f:
        text = f.read()
    for name, (folder, file_name) in SEEDS.items():
        literal = re.search(name + r' =\s*((?:"[0-9a-f]*"\s*)+);', text).group(1)
        data = bytes.fromhex(''.join(re.findall(r'"([0-9a-f]*)"', literal)))
        with open(os.path.join(HERE, folder, file_name), 'wb') as f:
            f.write(data)
        print('%s/%s: %d bytes' % (folder, file_name, len(data)))


if __name__ == '__main__':
    main()
