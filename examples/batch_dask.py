#!/usr/bin/python3
"""Checks a corpus of JSON Lines with `vorlane-cli batch` on a Dask cluster.

    batch_dask.py CORPUS.jsonl RESULTS.jsonl [--scheduler tcp://HOST:8786]
                  [--cli vorlane-cli] [--threads 1] [--blocksize 64MiB]

The corpus is cut into blocks of whole lines; each block is piped through
`vorlane-cli batch` on a worker, and the result lines come back in corpus
order, one per input line. Without --scheduler a cluster of local worker
processes runs it. vorlane-cli must be installed on every worker.
"""
import argparse
import subprocess

import dask.bag
from dask.distributed import Client, LocalCluster

# Undecodable bytes travel through unchanged, so that batch itself reports
# such a line as an error instead of the partition failing.
ERRORS = "surrogateescape"


def check_partition(lines, cli="vorlane-cli", threads=1):
    """The result lines of one block of input lines, in the same order."""
    data = "".join(line if line.endswith("\n") else line + "\n" for line in lines)
    done = subprocess.run([cli, "batch", "-j", str(threads)], input=data.encode("utf-8", ERRORS),
                          stdout=subprocess.PIPE, check=True)
    return done.stdout.decode("utf-8").splitlines()


def check_corpus(paths, cli="vorlane-cli", threads=1, blocksize="64MiB"):
    """A bag of the result lines of the JSON Lines files `paths`, in order."""
    lines = dask.bag.read_text(paths, blocksize=blocksize, errors=ERRORS)
    return lines.map_partitions(check_partition, cli=cli, threads=threads)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("corpus", nargs="+", help="JSON Lines files (globs allowed)")
    parser.add_argument("results", help="the file to write the result lines to")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--cli", default="vorlane-cli", help="the program on the workers")
    parser.add_argument("--threads", type=int, default=1, help="threads of each batch (-j)")
    parser.add_argument("--blocksize", default="64MiB", help="bytes of input per partition")
    args = parser.parse_args()

    cluster = None if args.scheduler else LocalCluster(processes=True, threads_per_worker=1)
    with Client(args.scheduler or cluster) as client:
        results = check_corpus(args.corpus, args.cli, args.threads, args.blocksize)
        # Every partition runs at once; the client takes the results in
        # corpus order and holds one partition's at a time.
        futures = client.compute(results.to_delayed())
        with open(args.results, "w", encoding="utf-8") as out:
            for future in futures:
                for line in future.result():
                    out.write(line + "\n")
                future.release()
    if cluster:
        cluster.close()


if __name__ == "__main__":
    main()
