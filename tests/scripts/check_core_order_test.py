#!/usr/bin/python3
"""scripts/check-core-order on a small core whose every folder includes one
file of a folder above it (and one of its own, or below): each wrong
include named, the right ones not, and exit status 1.

    check_core_order_test.py CHECK_SCRIPT FIXTURE_DIR
"""
import subprocess
import sys

EXPECTED = [
    "core/analysis/Analysis.h:5: includes <QtWidgets/QWidget>: the core sees QtCore only",
    "core/check/Check.cpp:1: includes core/highlight/Colour.h: core/check stands on core/legend, core/text only",
    "core/drafts/Draft.h:3: includes core/legend/Row.h: core/drafts stands on core/text only",
    "core/findings/Finding.h:4: includes documents/DocxReader.h: the core includes nothing of documents/",
    "core/highlight/Colour.h:4: includes core/parts/Part.h: "
    "core/highlight stands on core/check, core/findings, core/legend, core/text only",
    "core/parts/Part.h:3: includes core/analysis/Analysis.h: "
    "core/parts stands on core/check, core/drafts, core/findings, core/highlight, core/legend, core/text only",
    "core/text/Span.h:3: includes core/legend/Row.h: core/text stands on no other folder",
    "core/text/Span.h:4: includes <QtGui/QFont>: the core sees QtCore only",
    "check-core-order: 8 include(s) against the core's order (see scripts/check-core-order)",
]

run = subprocess.run([sys.executable, sys.argv[1], sys.argv[2]], capture_output=True, text=True)
lines = run.stdout.splitlines()
if run.returncode != 1 or lines != EXPECTED:
    print("exit status %d, output:\n%s%s" % (run.returncode, run.stdout, run.stderr))
    for want in EXPECTED:
        if want not in lines:
            print("missing: " + want)
    for got in lines:
        if got not in EXPECTED:
            print("unexpected: " + got)
    sys.exit(1)
