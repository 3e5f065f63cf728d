#!/usr/bin/python3
"""Writes the document fixtures of tests/documents into this folder.

Run it after changing it (/usr/bin/python3 make_fixtures.py) and commit what it
writes; the tests only read the written files. Every output is deterministic:
fixed zip time stamps, no randomness.
"""
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 1, 1, 0, 0, 0)
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
WPS = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"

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


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def docx(name, parts):
    """A zip with the given {part name: text or bytes}, deflated, fixed time stamps."""
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w") as z:
        for part, data in parts.items():
            info = zipfile.ZipInfo(part, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode("utf-8") if isinstance(data, str) else data)
    with open(path, "rb") as f:
        return f.read()


def document(body, prefix="w", namespace=W, extra=""):
    p = prefix + ":" if prefix else ""
    xmlns = f'xmlns:{prefix}="{namespace}"' if prefix else f'xmlns="{namespace}"'
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<{p}document {xmlns}{extra}><{p}body>{body}'
            f'<{p}sectPr><{p}pgSz {p}w="11906" {p}h="16838"/></{p}sectPr></{p}body></{p}document>')


def word(body, **kwargs):
    return {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS, "word/document.xml": document(body, **kwargs)}


def p(*runs, props=""):
    return f"<w:p>{props}{''.join(runs)}</w:p>"


def r(text, space=False):
    attr = ' xml:space="preserve"' if space else ""
    return f"<w:r><w:rPr><w:b/></w:rPr><w:t{attr}>{text}</w:t></w:r>"


def tc(*paragraphs):
    return f'<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>{"".join(paragraphs)}</w:tc>'


def tr(*cells):
    return f"<w:tr><w:trPr><w:cantSplit/></w:trPr>{''.join(cells)}</w:tr>"


def tbl(*rows):
    return f'<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid>{"".join(rows)}</w:tbl>'


def ins(text):
    return f'<w:ins w:id="1" w:author="审查员" w:date="2024-01-01T00:00:00Z">{r(text)}</w:ins>'


def dele(text):
    return (f'<w:del w:id="2" w:author="审查员" w:date="2024-01-01T00:00:00Z">'
            f"<w:r><w:delText>{text}</w:delText></w:r></w:del>")


# Claims with tracked changes, then the legend as a table (a cell with two
# paragraphs, an empty cell) and a paragraph after it.
table_and_changes = docx("table-and-changes.docx", word(
    p(r("1.一种夹具，包括底座（1）和"), ins("支架（2）"), dele("支座（3）"), r("。")) +
    p(r("2.根据权利要求1所述的夹具，其特征在于，所述"),
      '<w:moveFrom w:id="3" w:author="a" w:date="2024-01-01T00:00:00Z">' + r("旧") + "</w:moveFrom>",
      r("支架"),
      '<w:moveTo w:id="4" w:author="a" w:date="2024-01-01T00:00:00Z">' + r("（2）") + "</w:moveTo>",
      r("固定。"),
      # A deleted paragraph mark: only a property of the paragraph.
      props='<w:pPr><w:rPr><w:del w:id="5" w:author="a" w:date="2024-01-01T00:00:00Z"/></w:rPr></w:pPr>') +
    tbl(tr(tc(p(r("标号"))), tc(p(r("名称")))),
        tr(tc(p(r("1"))), tc(p(r("底座")), p(r("（铸铁）")))),
        tr(tc(p(r("2"))), tc(p()))) +
    p(r("附图说明结束"))))

# Runs of every kind: tab stops in the properties are no tabs, w:tab, w:br,
# w:cr, a field (instruction dropped, result kept), a simple field, a
# symbol, a space-only run, a text box given twice (Choice and Fallback),
# a nested table and a content control.
field = ('<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
         '<w:r><w:instrText xml:space="preserve"> PAGE \\* MERGEFORMAT </w:instrText></w:r>'
         '<w:r><w:fldChar w:fldCharType="separate"/></w:r>' + r("7") +
         '<w:r><w:fldChar w:fldCharType="end"/></w:r>')
textbox = (f'<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wps:txbx><w:txbxContent>'
           f'{p(r("框内文字"))}</w:txbxContent></wps:txbx></w:drawing></mc:Choice>'
           f'<mc:Fallback><w:pict><w:txbxContent>{p(r("框内文字"))}</w:txbxContent></w:pict></mc:Fallback>'
           f'</mc:AlternateContent></w:r>')
runs = docx("runs-and-fields.docx", word(
    p(r("甲"), "<w:r><w:tab/></w:r>", r("乙"),
      props='<w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>') +
    p(r("第一行"), "<w:r><w:br/></w:r>", r("第二行"), "<w:r><w:cr/></w:r>", r("第三行")) +
    p(r("见第"), field, r("页"), '<w:fldSimple w:instr=" NUMPAGES ">' + r("9") + "</w:fldSimple>") +
    p(r("角度"), '<w:r><w:sym w:font="Symbol" w:char="F0B0"/></w:r>', '<w:r><w:sym w:font="SimSun" w:char="00B1"/></w:r>', r("5")) +
    p(r("a"), r(" ", space=True), r("b"), '<w:r><w:footnoteReference w:id="1"/></w:r>') +
    p(textbox) +
    tbl(tr(tc(p(r("外"))), tc(tbl(tr(tc(p(r("内1"))), tc(p(r("内2"))))), p()))) +
    '<w:sdt><w:sdtPr><w:alias w:val="标题"/></w:sdtPr><w:sdtContent>' + p(r("控件内容")) + "</w:sdtContent></w:sdt>",
    extra=f' xmlns:mc="{MC}" xmlns:wps="{WPS}" mc:Ignorable="wps"'))

# A legend written in a Word document, split over two paragraphs.
docx("legend.docx", word(p(r("1、底座；")) + p(r("2、支架。"))))

# The same kind of content under another prefix and under a default namespace.
docx("other-prefix.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                           "word/document.xml": document(
                               "<x:p><x:r><x:t>前缀</x:t></x:r></x:p><x:p><x:r><x:t>不同</x:t></x:r></x:p>",
                               prefix="x")})
docx("default-namespace.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                                "word/document.xml": document("<p><r><t>默认</t></r></p>", prefix="")})

# Damaged files.
write("truncated.docx", table_and_changes[: len(table_and_changes) // 2])
write("not-a-zip.docx", "这不是Word文件\n".encode("utf-8"))
docx("no-document-part.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                               "word/styles.xml": "<w:styles/>"})
docx("bad-xml.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                      "word/document.xml": document(p(r("未闭合")))[:-40]})
docx("not-a-document.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                             "word/document.xml": '<?xml version="1.0"?><html><body>x</body></html>'})

# 4 MiB of text part packed into a few kilobytes.
docx("bomb.docx", word(p(r("A" * (4 * 1024 * 1024)))))


def ole(stream_names):
    """A minimal OLE compound file (512-byte sectors): header, one FAT
    sector, one directory sector with a root entry and the named streams."""
    def entry(name, kind, child=0xFFFFFFFF, right=0xFFFFFFFF):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, right, child) + b"\0" * 16 + b"\0" * 4 +
                b"\0" * 16 + struct.pack("<IQ", 0xFFFFFFFE, 0))
    entries = [entry("Root Entry", 5, child=1 if stream_names else 0xFFFFFFFF)]
    for i, name in enumerate(stream_names):
        right = i + 2 if i + 1 < len(stream_names) else 0xFFFFFFFF
        entries.append(entry(name, 2, right=right))
    directory = b"".join(entries).ljust(512, b"\0")
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 + struct.pack("<HHHH", 0x3E, 3, 0xFFFE, 9) +
              struct.pack("<H", 6) + b"\0" * 6 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0,
                                                             0xFFFFFFFE, 0))
    header += struct.pack("<I", 0) + b"\xFF" * (4 * 108)
    fat = struct.pack("<II", 0xFFFFFFFD, 0xFFFFFFFE).ljust(512, b"\xFF")
    return header.ljust(512, b"\0") + fat + directory


write("encrypted.docx", ole(["EncryptionInfo", "EncryptedPackage", "\x06DataSpaces"]))
write("word97.doc", ole(["WordDocument", "1Table", "\x05SummaryInformation"]))

# Text files.
description = "如图1所示，底座1上设有支架2。\r\n支架2由螺栓3固定。\r\n"
write("gb18030.txt", description.encode("gb18030"))
write("utf8-bom.txt", b"\xEF\xBB\xBF" + description.encode("utf-8"))
write("utf16le-bom.txt", b"\xFF\xFE" + description.encode("utf-16-le"))
write("utf16be-bom.txt", b"\xFE\xFF" + description.encode("utf-16-be"))
write("utf16le-no-bom.txt", description.encode("utf-16-le"))
# Traditional Chinese in Big5: valid GB18030 too, where it reads as garbage.
write("big5.txt", "如圖1所示，底座1上設有支架2。\r\n支架2由螺栓3固定。\r\n".encode("big5"))
# Neither UTF-8 nor GB18030: a lone 0x80 after valid GB18030 text.
write("invalid.txt", "底座".encode("gb18030") + b"\x80\xFF" + "支架".encode("gb18030"))

# A picture saved under a Word name.
write("picture.docx", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89"
      b"\0\0\0\rIDATx\x9cc\xf8\x0f\0\x01\x01\x01\0\x18\xdd\x8d\xb4\0\0\0\0IEND\xaeB`\x82")
# NUL characters and bytes that are not UTF-8 inside the text.
docx("nul-reference.docx", word(p(r("前&#0;后"))))
docx("nul-byte.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                       "word/document.xml": document(p(r("前"))).encode("utf-8").replace(
                           "前".encode("utf-8"), "前".encode("utf-8") + b"\0")})
docx("invalid-utf8.docx", {"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": RELS,
                           "word/document.xml": document(p(r("前"))).encode("utf-8").replace(
                               "前".encode("utf-8"), "前".encode("utf-8") + b"\xff\xfe")})

# For the annotated copy: mixed formatting in one paragraph, a table, tracked
# changes, a field result, a text box and a comment of a colleague.
COMMENTS_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" '
    'Target="comments.xml"/></Relationships>')
COMMENTS_TYPES = CONTENT_TYPES.replace(
    "</Types>", '<Override PartName="/word/comments.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"/></Types>')


def styled(text, props):
    return f"<w:r><w:rPr>{props}</w:rPr><w:t xml:space=\"preserve\">{text}</w:t></w:r>"


annotate_body = (
    p(styled("如图1所示，底", "<w:b/><w:sz w:val=\"28\"/>"), styled("座1上设有", "<w:i/><w:u w:val=\"single\"/>"),
      "<w:r><w:t>支架2</w:t></w:r>", r("。")) +
    tbl(tr(tc(p(r("标号"))), tc(p(r("名称")))), tr(tc(p(r("1"))), tc(p(r("底座"))))) +
    p(r("底板1通过"), ins("螺栓3"), dele("焊接"), r("固定于支架2。")) +
    p(r("见第"), '<w:fldSimple w:instr=" PAGE ">' + r("9") + "</w:fldSimple>", r("页，"),
      '<w:commentRangeStart w:id="0"/>', r("同事的批注"), '<w:commentRangeEnd w:id="0"/>',
      '<w:r><w:commentReference w:id="0"/></w:r>') +
    p(textbox))
docx("annotate.docx", {
    "[Content_Types].xml": COMMENTS_TYPES, "_rels/.rels": RELS,
    "word/_rels/document.xml.rels": COMMENTS_RELS,
    "word/comments.xml": (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:comments xmlns:w="{W}"><w:comment w:id="0" w:author="同事" w:date="2024-01-01T00:00:00Z" '
        'w:initials="T"><w:p><w:r><w:t>请核对</w:t></w:r></w:p></w:comment></w:comments>'),
    "word/media/image1.png": open(os.path.join(HERE, "picture.docx"), "rb").read(),
    "word/document.xml": document(annotate_body, extra=f' xmlns:mc="{MC}" xmlns:wps="{WPS}" mc:Ignorable="wps"'),
})
