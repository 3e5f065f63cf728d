#!/usr/bin/python3
"""Writes the Word documents whose XML is all structure: small files that
unpack to about 250 MB of word/document.xml, each under the 256 MiB input
limit. bench/run measures the reader's peak memory and time on them.

    bench/docx_shapes.py OUTPUT_DIR [SHAPE...]

Shapes: paragraphs (44 million empty paragraphs), attributes (52 million
attributes in one tag), runs (10.9 million one-letter runs), nesting (40
million nested elements, never closed).
"""
import os
import sys
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:document xmlns:w="{W}"><w:body>').encode()
TAIL = b"</w:body></w:document>"
CONTENT_TYPES = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
    "</Types>")
RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
    'Target="word/document.xml"/></Relationships>')


def repeated(piece, count, block=1 << 16):
    """`piece` `count` times, in blocks."""
    chunk = piece * block
    while count >= block:
        yield chunk
        count -= block
    if count:
        yield piece * count


SHAPES = {
    "paragraphs": lambda: [HEAD, *repeated(b"<w:p/>", 44_000_000), TAIL],
    "attributes": lambda: [HEAD, b"<w:p", *repeated(b' a=""', 52_000_000), b"/>", TAIL],
    "runs": lambda: [HEAD, b"<w:p>", *repeated(b"<w:r><w:t>a</w:t></w:r>", 10_900_000), b"</w:p>", TAIL],
    "nesting": lambda: [HEAD, *repeated(b"<a>", 40_000_000)],
}


def write(folder, shape):
    path = os.path.join(folder, f"{shape}.docx")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", RELS)
        with z.open("word/document.xml", "w", force_zip64=True) as part:
            for piece in SHAPES[shape]():
                part.write(piece)
    return path


if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for shape in sys.argv[2:] or SHAPES:
        print(write(folder, shape))
