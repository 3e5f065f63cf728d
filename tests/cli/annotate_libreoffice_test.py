#!/usr/bin/python3
"""The annotated copy opened in a real word processor: vorlane-cli annotate
writes it, LibreOffice (headless, a profile of its own) converts it and the
original to OpenDocument, and content.xml must hold every comment of
Vorlane anchored on the text of its finding's place (office:annotation to
office:annotation-end), and the same document text as the original.

    annotate_libreoffice_test.py VORLANE_CLI TEST_DATA EXAMPLES
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
DC = "http://purl.org/dc/elements/1.1/"


def odt(source, folder, profile):
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                    "--convert-to", "odt", "--outdir", folder, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    path = os.path.join(folder, os.path.splitext(os.path.basename(source))[0] + ".odt")
    with zipfile.ZipFile(path) as z:
        return ET.fromstring(z.read("content.xml"))


def reading(root):
    """The document text (paragraphs as lines, annotations left out) and,
    for each annotation of Vorlane, its text and the text it is anchored on."""
    lines, anchored, open_ = [], {}, {}

    def walk(node, line):
        for child in node:
            if child.tag == f"{{{OFFICE}}}annotation":
                if child.findtext(f"{{{DC}}}creator") == "Vorlane":
                    says = "\n".join("".join(p.itertext()) for p in child.iter(f"{{{TEXT}}}p"))
                    name = child.get(f"{{{OFFICE}}}name")
                    open_[name] = [says, ""]
                    anchored[name] = open_[name]
            elif child.tag == f"{{{OFFICE}}}annotation-end":
                open_.pop(child.get(f"{{{OFFICE}}}name"), None)
            elif child.tag in (f"{{{TEXT}}}p", f"{{{TEXT}}}h"):
                inner = []
                walk_text(child, inner)
                lines.append("".join(inner))
            else:
                walk(child, line)
            if child.tail and line is not None:
                line.append(child.tail)

    def walk_text(node, line):
        if node.text:
            line.append(node.text)
            for entry in open_.values():
                entry[1] += node.text
        for child in node:
            if child.tag == f"{{{OFFICE}}}annotation":
                walk([child], None)
            elif child.tag == f"{{{OFFICE}}}annotation-end":
                open_.pop(child.get(f"{{{OFFICE}}}name"), None)
            elif child.tag == f"{{{TEXT}}}tab":
                line.append("\t")
                for entry in open_.values():
                    entry[1] += "\t"
            elif child.tag == f"{{{TEXT}}}s":
                spaces = " " * int(child.get(f"{{{TEXT}}}c", "1"))
                line.append(spaces)
                for entry in open_.values():
                    entry[1] += spaces
            else:
                walk_text(child, line)
            if child.tail:
                line.append(child.tail)
                for entry in open_.values():
                    entry[1] += child.tail

    walk(root, None)
    return lines, list(anchored.values())


def expected_places(cli, document, legend):
    """For each finding: its message and the texts of its places."""
    text = subprocess.run([cli, "normalize", document], check=True, capture_output=True).stdout.decode()
    units = text.encode("utf-16-le")
    found = subprocess.run([cli, "findings", "--format", "json", "--legend", legend, document],
                           capture_output=True).stdout
    places = []
    for finding in json.loads(found)["findings"]:
        texts = [units[2 * (p["index"] - 1):2 * (p["index"] - 1 + p["length"])].decode("utf-16-le")
                 for p in finding["places"]]
        places.append((finding["message"], texts))
    return places


def check(cli, document, legend, work, profile):
    copy = os.path.join(work, "copy.docx")
    subprocess.run([cli, "annotate", "--legend", legend, "-o", copy, document], check=True, stdout=subprocess.DEVNULL)
    original_dir, copy_dir = os.path.join(work, "original"), os.path.join(work, "copy")
    os.makedirs(original_dir)
    os.makedirs(copy_dir)
    source = document
    if not document.endswith(".docx"):
        # A text file: the copy is a new document; its own text is the original.
        source = os.path.join(work, "plain.docx")
        subprocess.run([cli, "annotate", "--strict", "--legend", legend, "-o", source, document], check=True,
                       stdout=subprocess.DEVNULL)
    original_lines, _ = reading(odt(source, original_dir, profile))
    copy_lines, anchored = reading(odt(copy, copy_dir, profile))
    assert copy_lines == original_lines, (copy_lines, original_lines)

    places = expected_places(cli, document, legend)
    expected = sum(len(texts) for _, texts in places)
    assert len(anchored) == expected, (len(anchored), expected, anchored)
    for says, text in anchored:
        matches = [texts for message, texts in places if message in says]
        assert matches, says
        assert text in matches[0], (says, text, matches[0])
    return len(anchored)


def main():
    cli, data, examples = sys.argv[1:4]
    if not shutil.which("soffice"):
        sys.exit("soffice not found: install libreoffice-writer-nogui (scripts/install-deps)")
    work = tempfile.mkdtemp(prefix="vorlane-lo-")
    try:
        legend = os.path.join(work, "legend.txt")
        with open(legend, "w", encoding="utf-8") as f:
            f.write("1、底座；2、支架；3、螺栓。")
        profile = os.path.join(work, "profile")
        cases = [(os.path.join(data, "documents", "annotate.docx"), legend),
                 (os.path.join(examples, "description-with-errors.txt"), os.path.join(examples, "legend.txt"))]
        total = 0
        for i, (document, legend_file) in enumerate(cases):
            folder = os.path.join(work, str(i))
            os.makedirs(folder)
            total += check(cli, document, legend_file, folder, profile)
        assert total > 0
        print(f"{len(cases)} passed, 0 failed: {total} comments anchored on their text")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
