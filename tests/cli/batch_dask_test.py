#!/usr/bin/python3
"""A generated corpus, bad lines among its documents, checked by
`vorlane-cli batch` on a Dask cluster of two local worker processes (the
recipe of examples/batch_dask.py) gives exactly the result lines of one
direct run.

    batch_dask_test.py VORLANE_CLI EXAMPLES_DIR
"""
import json
import logging
import os
import random
import subprocess
import sys
import tempfile
import time

NAMES = ["底座", "支架", "螺栓", "垫片", "连杆", "滑块", "弹簧", "箱体", "盖板", "电机", "齿轮", "轴承"]


def document(rng, index):
    """A small description with its legend, and now and then a fault the check finds."""
    rows = rng.sample(range(len(NAMES)), rng.randint(2, 6))
    legend = "；".join("%d、%s" % (r + 1, NAMES[r]) for r in rows) + "。"
    parts = []
    for _ in range(rng.randint(3, 40)):
        r = rng.choice(rows) if rng.random() < 0.9 else rng.randrange(len(NAMES))
        parts.append("所述%s%d与图%d所示的%s相连" % (NAMES[r], r + 1, rng.randint(1, 5), NAMES[rng.choice(rows)]))
    if rng.random() < 0.3:
        parts.append("底板%d固定" % (rng.choice(rows) + 1))  # a name no row has: a finding
    entry = {"id": "doc-%04d" % index, "text": "，".join(parts) + "。", "legend": legend}
    if rng.random() < 0.2:
        entry["text"] = "一种装置，其特征在于，" + entry["text"]  # claims mode
    return json.dumps(entry, ensure_ascii=rng.random() < 0.5).encode("utf-8")


BAD_LINES = [
    b'{"id": "cut", "text": "\xe5\xba\x95',            # invalid JSON
    b'{"id": "no text", "legend": "1\xe3\x80\x81a"}',  # no "text"
    json.dumps({"id": "bad name", "text": "a1", "legend": "1、a(b"}).encode(),
    json.dumps({"id": "blank", "text": " \n ", "legend": "1、a"}).encode(),
    json.dumps({"id": "empty legend", "text": "a1", "legend": ""}).encode(),
    b'{"id": "bytes", "text": "\xff\xfe"}',             # not UTF-8
    b"",                                                 # a blank line
]


def corpus(documents):
    rng = random.Random(2024)
    lines = [document(rng, i) for i in range(documents)]
    for k, bad in enumerate(BAD_LINES):
        lines.insert((k * 37 + 11) % len(lines), bad)
    return b"\n".join(lines) + b"\n", len(lines)


def main():
    cli, examples = sys.argv[1], sys.argv[2]
    # The workers import the recipe by name, as they would an installed module.
    sys.path.insert(0, examples)
    os.environ["PYTHONPATH"] = examples + os.pathsep + os.environ.get("PYTHONPATH", "")
    import batch_dask
    from dask.distributed import Client, LocalCluster

    data, count = corpus(400)
    direct = subprocess.run([cli, "batch"], input=data, stdout=subprocess.PIPE, check=True).stdout
    direct_lines = direct.decode("utf-8").splitlines()
    assert len(direct_lines) == count, (len(direct_lines), count)
    results = [json.loads(line) for line in direct_lines]
    errors = [r for r in results if r["error"] is not None]
    assert len(errors) == len(BAD_LINES), [e["id"] for e in errors]
    assert sum(1 for r in results if r["findings"]) > 50, "too few documents with findings"

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "corpus.jsonl")
        with open(path, "wb") as f:
            f.write(data)
        started = time.monotonic()
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None, local_directory=folder,
                          silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
            assert len(client.scheduler_info()["workers"]) == 2
            results = batch_dask.check_corpus(path, cli=cli, blocksize=len(data) // 7 + 1)
            partitions = results.npartitions
            workers_used = set()

            def where(lines):
                from distributed import get_worker
                return [get_worker().address] if lines else []

            lines = results.compute()
            workers_used.update(results.map_partitions(where).compute())
        elapsed = time.monotonic() - started

    assert partitions >= 4, partitions
    assert len(workers_used) == 2, workers_used
    assert len(lines) == len(direct_lines), (len(lines), len(direct_lines))
    for i, (got, expected) in enumerate(zip(lines, direct_lines)):
        assert got == expected, (i, got, expected)
    print("%d lines in %d partitions on %d workers equal the direct run (%.1f s)"
          % (len(lines), partitions, len(workers_used), elapsed))


if __name__ == "__main__":
    main()
